#include "parts/late/marker_file.h"

#include <string_view>

#include "platform/machine.h"

void createMarkerFile() {
    constexpr std::string_view kName = "thatsall";
    auto& m = platform::machine();
    const bool ok = m.dos.createEmpty(kName);
    m.observer().onFile(kName, ok);
    if (!ok) m.observer().onFileNotWritten(kName);
}
