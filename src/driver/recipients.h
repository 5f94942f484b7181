#pragma once
// The people the show carries a personal message for, and the lookup that maps
// the command line to one of them.
#include <array>
#include <string_view>

struct Recipient {
    // The display name in capitals, and an abbreviation or nothing (empty).
    std::array<std::string_view, 2> keys;
    std::string_view name;
    std::string_view group;
    int message;  // first line of the person's message in MessageText
};

extern const std::array<Recipient, 28> RecipientTable;

// The first entry with a key equal to the whole command tail, or nullptr.
const Recipient* findRecipient(std::string_view commandTail);

// On the first entry with a key equal to the whole command tail, sets
// RecipientName, RecipientGroup and RecipientMessage; otherwise changes nothing.
void lookupRecipient(std::string_view commandTail);
