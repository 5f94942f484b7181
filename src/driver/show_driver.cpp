#include "driver/show_driver.h"

#include <new>

#include "display/display.h"
#include "display/draw.h"
#include "driver/part_table.h"
#include "driver/recipients.h"
#include "driver/show_path.h"
#include "parts/opening/opening_picture/opening_picture.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_exit.h"
#include "stage/show_state.h"

using platform::machine;

std::string CommandTail;
std::optional<char> PartCode;

namespace {

// Announces a part to the observer for as long as it runs.
class SectionScope {
public:
    explicit SectionScope(const platform::Section& section) : section_(section) {
        machine().observer().onSectionStart(section_);
    }
    ~SectionScope() { machine().observer().onSectionEnd(section_); }
    SectionScope(const SectionScope&) = delete;
    SectionScope& operator=(const SectionScope&) = delete;

private:
    platform::Section section_;
};

constexpr std::string_view kPartIds[] = {"0", "1", "2",  "3",  "4",  "5",  "6", "7",
                                         "8", "9", "10", "11", "12", "13", "14", "15"};

void runPart(const ShowPart& part) {
    SectionScope scope({kPartIds[part.number], part.number, part.code, part.routine});
    part.run();
}

// The silent screen and the message screen end in signOff.
void runScreen(const ShowScreen& screen) {
    SectionScope scope({screen.id, -1, std::nullopt, screen.routine});
    screen.run();
}

[[noreturn]] void runSequenceFrom(std::size_t first) {
    for (const ShowPart& part : sequenceFrom(first)) runPart(part);
    quitShow();
}

[[noreturn]] void dispatch() {
    // Pages: WorkPage is created cleared; BackPage is cleared column by column.
    for (int x = 0; x < 320; ++x) {
        for (int y = 0; y < 200; ++y) BackPage.memory[std::size_t(y * 320 + x)] = 0;
    }
    CountdownTimer::install();

    const ShowPath path = choosePath(CommandTail);
    if (path.kind == ShowPath::Kind::SilentScreen) runScreen(silentScreenEntry());
    setDisplayMode(DisplayMode::Graphics320x200);

    if (path.kind == ShowPath::Kind::FromPart) {
        PartCode = showParts()[path.first_part].code;
        runSequenceFrom(path.first_part);
    }
    if (path.kind == ShowPath::Kind::MessageScreen) {
        lookupRecipient(CommandTail);
        runScreen(messageScreenEntry());
    }
    {
        SectionScope scope({kPartIds[0], 0, std::nullopt, "openingPicture"});
        openingPicture();
    }
    runSequenceFrom(0);
}

}  // namespace

std::string normaliseCommandTail(std::string_view raw) {
    std::size_t start = 0;
    while (start < raw.size() && raw[start] == ' ') ++start;
    std::string tail;
    for (std::size_t i = start; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r' || c == '\0') break;
        tail += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return tail;
}

void showStart(std::string_view raw_command_tail) {
    CommandTail = normaliseCommandTail(raw_command_tail);
    try {
        dispatch();
    } catch (const platform::RuntimeError& e) {
        machine().observer().onError(e.what());
    } catch (const std::bad_alloc&) {
        machine().observer().onError("out of memory");
    }
    signOff();  // the error exit
}

void resetShowState() {
    WorkPage.clear();
    BackPage.clear();
    releasePicture(PictureA);
    releasePicture(PictureB);
    releasePicture(FontPicture);
    DacPalette = {};
    MessageLines = {};
    CommandTail.clear();
    PartCode.reset();
    RecipientName.clear();
    RecipientGroup.clear();
    RecipientMessage = -1;
    CountdownTimer::resetState();
    setRandomState(0x050000);
    ScreenTarget = screenMemory();
}
