/*
 * Holds the messages as one flat table of lines and finds where a given message starts. Only the
 * empty lines separate messages: messageFirstLine counts them to turn a message number into a line
 * number, and readMessage copies from such a line up to the next empty one. Adding, removing or
 * reordering a message therefore moves the start of those behind it, and the order has to stay in
 * step with the recipients.
 */
#pragma once
// The personal messages, one for each recipient in table order: a few lines of
// at most 29 characters, each message ended by an empty line.
#include <array>
#include <string_view>

// The size is written out and must match the list: 121 lines of text and 28 empty ones make 149.
// Too many strings fail to compile, but too few leave empty entries at the end, which would count
// as extra empty messages. A missing comma does the same without an error, since the compiler
// joins neighbouring literals into one line. An empty line inside a message would cut it short and
// shift the number of every later message by one.
inline constexpr std::array<std::string_view, 149> MessageText = {
    // Fizzbang
    "You coded half of this and",
    "still let us put our names",
    "first. Next pizza is ours.",
    "Extra cheese, promise.",
    "",
    // Oz
    "Two letters, endless",
    "talent. Your tracker tunes",
    "still loop in our heads",
    "at four in the morning.",
    "",
    // Mr Kazoo
    "Dear Mr Kazoo,",
    "we tried to hum your",
    "party anthem while coding.",
    "The neighbours called the",
    "police. Worth it. Thanks",
    "for the floppies and the",
    "sandwiches, and for never",
    "asking us to give them back.",
    "See you at the next party!",
    "",
    // Byte4
    "Four bytes of wisdom:",
    "save, save, save, backup.",
    "We forgot the last one.",
    "Twice. Hugs anyway!",
    "",
    // Quibblix
    "Your copper bars made us",
    "cry real tears. Please",
    "teach us, or at least",
    "stop being so good.",
    "",
    // Snorkelhead
    "Snorkel! Breathe in:",
    "this message is for you.",
    "Thanks for the GUS loan,",
    "it is still warm and it",
    "still plays. Mostly.",
    "",
    // Grumbledook
    "Yes, this is a demo with",
    "no vector dolphins. We",
    "know. Stop grumbling and",
    "have a cookie on us.",
    "",
    // Spudnik
    "From one potato to the",
    "rest of the universe:",
    "keep orbiting, Spudnik!",
    "Your BBS kept us alive.",
    "",
    // Hamsterix
    "Hamsterix, your wheel",
    "spins faster than our",
    "best rotozoomer. Say hi",
    "to the real hamster, and",
    "give him a sunflower seed",
    "from all of us.",
    "",
    // Yodelbot
    "Yodel-ay-ee-DOS! Thanks",
    "for testing on a 386SX",
    "and not crying. Much.",
    "",
    // Gizmoth
    "Gizmoth, lord of the",
    "soldering iron: the",
    "joystick works again.",
    "We owe you a new tip.",
    "",
    // Crumpetron
    "Butter side up, always.",
    "Thanks for the tea and for",
    "reading our code without",
    "laughing. Too loudly.",
    "",
    // Wobblor
    "This whole demo wobbles",
    "in your honour. The sine",
    "tables send their love.",
    "",
    // Jelliphant
    "Half jelly, half elephant,",
    "all heart. Your pixels",
    "are in the greetings and",
    "your jokes are in every",
    "bug we could not fix.",
    "Stay wobbly!",
    "",
    // Turnipz
    "Turnipz! Root vegetable of",
    "the year, three years in a",
    "row. Keep growing.",
    "",
    // Plonkus
    "Plonkus, the party place",
    "still misses your chair",
    "dance. So do we. Come",
    "back and bring the modem.",
    "",
    // Dumplo
    "Steamed, fried or boiled:",
    "you are the best Dumplo.",
    "Thanks for the music disk",
    "we played all winter.",
    "",
    // Tofuzz
    "Tofuzz, soft on the",
    "outside, raytracer on the",
    "inside. Render us a",
    "holiday, will you?",
    "",
    // Moonpi3
    "3.14159... we stopped",
    "there, just like you",
    "stopped sleeping before",
    "the deadline. Respect!",
    "",
    // Kettlewax
    "Kettlewax, you boiled the",
    "water for every single",
    "coding night. This demo",
    "runs on your tea. Cheers!",
    "",
    // Noodleborg
    "Resistance is futile,",
    "your noodles are not.",
    "Thanks for feeding the",
    "whole crew at the party,",
    "and for the fork we",
    "still have.",
    "",
    // Blipfrog
    "Blip! Ribbit! Your sound",
    "effects are better than",
    "our whole soundtrack.",
    "Do not tell the musician.",
    "",
    // Flanimal
    "Flanimal, thanks for the",
    "moral support and the",
    "immoral snacks. Both",
    "were needed badly.",
    "",
    // Marmotto
    "Wake up, Marmotto!",
    "Winter is over and the",
    "demo is finally done.",
    "You can sleep again now.",
    "",
    // Pogostik
    "Boing! Thanks for jumping",
    "in when our artist got",
    "the flu. Your logo is on",
    "a T-shirt now. Boing!",
    "",
    // Waffelo
    "Waffelo, syrup of our",
    "lives: the copy party was",
    "legendary and the waffle",
    "iron survived. Barely.",
    "",
    // Ratchetta
    "Ratchetta, you fixed our",
    "disk drive with a paper",
    "clip and a song. The song",
    "was the important part.",
    "",
    // Zorbo
    "Zorbo the magnificent:",
    "nobody spreads rumours",
    "faster. This one is true:",
    "we like you a lot.",
    "",
};

// Equals the number of empty lines in MessageText and is not derived from it, so it has to be
// changed together with the table. Valid message numbers are 0 to 27.
inline constexpr int kMessageCount = 28;

// The line of MessageText at which message n (0-based) begins.
constexpr int messageFirstLine(int n) {
    int line = 0;
    for (; n > 0; ++line) {
        if (MessageText[std::size_t(line)].empty()) --n;
    }
    // n = 0 gives 0 without reading the table. n = 28 gives 149, one past the last line, and a
    // larger n would index outside the array, so callers must keep n below kMessageCount.
    return line;
}
