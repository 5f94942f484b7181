#include "driver/recipients.h"

#include "parts/late/message_screen/message_text.h"
#include "stage/show_state.h"

// Each entry's message is the one of the same position in MessageText.
const std::array<Recipient, 28> RecipientTable = {{
    {{"FIZZBANG", ""}, "Fizzbang", "ZB3", messageFirstLine(0)},
    {{"OZ", ""}, "Oz", "Yak", messageFirstLine(1)},
    {{"MR KAZOO", "MK"}, "Mr Kazoo", "Mudlark", messageFirstLine(2)},
    {{"BYTE4", ""}, "Byte4", "Gluon/Oxbow", messageFirstLine(3)},
    {{"QUIBBLIX", ""}, "Quibblix", "Tangram", messageFirstLine(4)},
    {{"SNORKELHEAD", "SNRK"}, "Snorkelhead", "Fuzzbox", messageFirstLine(5)},
    {{"GRUMBLEDOOK", "GD"}, "Grumbledook", "Hexfield", messageFirstLine(6)},
    {{"SPUDNIK", ""}, "Spudnik", "Krill/Nibs", messageFirstLine(7)},
    {{"HAMSTERIX", "HAMX"}, "Hamsterix", "Pelikan", messageFirstLine(8)},
    {{"YODELBOT", ""}, "Yodelbot", "ZB3/Krill", messageFirstLine(9)},
    {{"GIZMOTH", ""}, "Gizmoth", "Kumquat", messageFirstLine(10)},
    {{"CRUMPETRON", ""}, "Crumpetron", "Sprocket", messageFirstLine(11)},
    {{"WOBBLOR", ""}, "Wobblor", "Nibs/Lumen", messageFirstLine(12)},
    {{"JELLIPHANT", ""}, "Jelliphant", "Driftwood", messageFirstLine(13)},
    {{"TURNIPZ", ""}, "Turnipz", "Marzipan", messageFirstLine(14)},
    {{"PLONKUS", ""}, "Plonkus", "Vortigo", messageFirstLine(15)},
    {{"DUMPLO", ""}, "Dumplo", "Yak/Gluon", messageFirstLine(16)},
    {{"TOFUZZ", ""}, "Tofuzz", "Lumen", messageFirstLine(17)},
    {{"MOONPI3", ""}, "Moonpi3", "Oxbow/Yak", messageFirstLine(18)},
    {{"KETTLEWAX", ""}, "Kettlewax", "ZB3", messageFirstLine(19)},
    {{"NOODLEBORG", "NB"}, "Noodleborg", "Tangram", messageFirstLine(20)},
    {{"BLIPFROG", ""}, "Blipfrog", "Gluon", messageFirstLine(21)},
    {{"FLANIMAL", ""}, "Flanimal", "Mudlark", messageFirstLine(22)},
    {{"MARMOTTO", ""}, "Marmotto", "Krill", messageFirstLine(23)},
    {{"POGOSTIK", ""}, "Pogostik", "Fuzzbox", messageFirstLine(24)},
    {{"WAFFELO", ""}, "Waffelo", "Hexfield", messageFirstLine(25)},
    {{"RATCHETTA", ""}, "Ratchetta", "Oxbow", messageFirstLine(26)},
    {{"ZORBO", ""}, "Zorbo", "Nibs", messageFirstLine(27)},
}};

static_assert(RecipientTable.size() == kMessageCount);

const Recipient* findRecipient(std::string_view commandTail) {
    for (const Recipient& entry : RecipientTable) {
        for (std::string_view key : entry.keys) {
            // An entry without an abbreviation has an empty second key, which
            // must not match the empty command line.
            if (!key.empty() && key == commandTail) return &entry;
        }
    }
    return nullptr;
}

void lookupRecipient(std::string_view commandTail) {
    if (const Recipient* entry = findRecipient(commandTail)) {
        RecipientName = entry->name;
        RecipientGroup = entry->group;
        RecipientMessage = entry->message;
    }
}
