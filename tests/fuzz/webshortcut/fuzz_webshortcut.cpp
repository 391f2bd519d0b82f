// libFuzzer entry for the web-shortcut reader: any text must give an http or https address
// with a host, or none, without a crash or a sanitizer report.

#include "formats/WebShortcut.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QUrl> address = WebShortcut::target(content);
    if (address
        && ((address->scheme() != "http" && address->scheme() != "https")
            || address->host().isEmpty()))
        __builtin_trap();
    return 0;
}
