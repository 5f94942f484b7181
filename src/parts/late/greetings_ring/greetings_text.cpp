#include "parts/late/greetings_ring/greetings_text.h"

std::string buildGreetingsText() {
    std::string text(kGreetingsMargin, ' ');
    text.append(kGreetingsOpening)
        .append(kGreetingsListFirst)
        .append(kGreetingsListSecond)
        .append(kGreetingsClosing)
        .append(kGreetingsMargin, ' ');
    return text;
}
