#include "stage/show_exit.h"

#include "display/display.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"

using platform::machine;

const std::string_view kSignOffLine =
    "ZB3 signing off -- thanks for watching, the party goes on in your own machine";
const std::string_view kSignOffMotto = "k e e p  t h e  s c e n e  a l i v e";

void signOff() {
    machine().observer().onSignOff();
    setDisplayMode(DisplayMode::Text80x25);
    clearScreen();
    printText(kSignOffLine, true);
    setTextColour(4);
    locateText(25, 23);
    printText(kSignOffMotto, false);
    locateText(2, 1);
    CountdownTimer::remove();
    throw platform::EndOfShow{platform::EndOfShow::Kind::SignOff};
}

void quitShow() {
    CountdownTimer::remove();
    throw platform::EndOfShow{platform::EndOfShow::Kind::Quit};
}
