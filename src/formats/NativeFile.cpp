#include "formats/NativeFile.h"

#include "base/Failure.h"

#include <QByteArrayView>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NativeFile {
namespace {

constexpr char16_t FirstKeptByte = 0xDC80;
constexpr char16_t LastKeptByte = 0xDCFF;

bool isKeptByte(QChar c)
{
    return c.unicode() >= FirstKeptByte && c.unicode() <= LastKeptByte;
}

/// The length of the valid UTF-8 sequence at `at`, or 0 when none starts there.
qsizetype validSequenceAt(QByteArrayView bytes, qsizetype at)
{
    const auto lead = uchar(bytes[at]);
    qsizetype length = 0;
    uint minimum = 0;
    uint codePoint = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype next = 1; next < length; ++next) {
        const auto continuation = uchar(bytes[at + next]);
        if ((continuation & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and numbers past Unicode are not valid UTF-8.
    if (codePoint < minimum || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return 0;
    return length;
}

QString reasonFor(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("the file does not exist");
    case EISDIR:
        return QStringLiteral("it is a folder");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString reasonFor(const struct stat &status)
{
    return S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder")
                                   : QStringLiteral("it is not a regular file");
}

} // namespace

QString decodeName(const QByteArray &native)
{
    if (QByteArrayView(native).isValidUtf8())
        return QString::fromUtf8(native);
    QString name;
    qsizetype at = 0;
    while (at < native.size()) {
        if (const qsizetype length = validSequenceAt(native, at)) {
            name += QString::fromUtf8(native.constData() + at, length);
            at += length;
        } else {
            name += QChar(char16_t(FirstKeptByte - 0x80 + uchar(native[at])));
            ++at;
        }
    }
    return name;
}

QByteArray encodeName(const QString &name)
{
    QByteArray native;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at <= name.size(); ++at) {
        if (at < name.size() && !isKeptByte(name[at]))
            continue;
        native += QStringView(name).mid(runStart, at - runStart).toUtf8();
        if (at < name.size())
            native += char(name[at].unicode() - FirstKeptByte + 0x80);
        runStart = at + 1;
    }
    return native;
}

QString shownName(const QString &name)
{
    QString shown = name;
    for (QChar &c : shown) {
        if (isKeptByte(c))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

std::unique_ptr<QFile> openRegular(const QString &fileName)
{
    const QByteArray native = encodeName(fileName);
    // Looked at before the open, so that a device is never opened at all.
    struct stat status
    { };
    if (::stat(native.constData(), &status) != 0)
        throw Failure(reasonFor(errno));
    if (!S_ISREG(status.st_mode))
        throw Failure(reasonFor(status));
    // Something else may take the name's place before the open: opened without waiting,
    // it is looked at again through the descriptor itself.
    const int descriptor = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        throw Failure(reasonFor(errno));
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw Failure(reasonFor(status));
    }
    // Reading a regular file never waits; the flag goes so that nothing downstream sees it.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw Failure(file->errorString());
    }
    return file;
}

} // namespace NativeFile
