/*
 * Reads the address of a web shortcut file. readTarget() reads at most one byte over the limit and
 * hands the bytes to target(). target() scans the lines, tracks whether it is inside the
 * [InternetShortcut] section, and passes the first URL entry found there to webAddress(), which
 * accepts only valid http or https addresses with a host.
 */
#include "formats/WebShortcut.h"

#include "base/Failure.h"
#include "formats/NativeFile.h"

#include <QString>

namespace WebShortcut {
namespace {
std::optional<QUrl> webAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() != "http" && url.scheme() != "https")
        return std::nullopt;
    return url;
}
} // namespace

std::optional<QUrl> target(const QByteArray &content)
{
    QString text = QString::fromUtf8(content);
    // A leading byte order mark would otherwise stay in front of the first section header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool inSection = false;
    for (const QString &rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Every header switches the state, so a URL entry in a later section does not count.
            inSection = line.mid(1, line.size() - 2)
                            .trimmed()
                            .compare("InternetShortcut", Qt::CaseInsensitive)
                == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // The first URL entry ends the search, even when its address is refused, and then no value
        // is returned.
        if (inSection && equals > 0
            && line.left(equals).trimmed().compare("URL", Qt::CaseInsensitive) == 0)
            return webAddress(line.mid(equals + 1).trimmed());
    }
    return std::nullopt;
}

std::optional<QUrl> readTarget(const QString &fileName)
{
    QByteArray content;
    try {
        // Asking for one byte over the limit is what lets the size check below tell an oversized
        // file apart.
        content = NativeFile::openRegular(fileName)->read(MaxBytes + 1);
    } catch (const Failure &) {
        return std::nullopt;
    }
    if (content.size() > MaxBytes)
        return std::nullopt;
    return target(content);
}

} // namespace WebShortcut
