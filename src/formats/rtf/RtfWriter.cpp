#include "formats/rtf/RtfWriter.h"

#include "formats/rtf/CodePages.h"
#include "formats/rtf/TextLanguage.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <charconv>

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int MaxHalfPoints = 3276;
constexpr char hexDigits[] = "0123456789abcdef";

// Characters RTF takes as they are: printable ASCII but its three specials.
bool isPlain(char16_t unit)
{
    return unit >= 0x20 && unit < 0x7F && unit != '\\' && unit != '{' && unit != '}';
}

qsizetype plainRun(QStringView text)
{
    qsizetype length = 0;
    while (length < text.size() && isPlain(text[length].unicode()))
        ++length;
    return length;
}

// Most text is plain, and is copied a run at a time.
void appendPlain(QStringView run, QByteArray &out)
{
    const qsizetype start = out.size();
    out.resize(start + run.size());
    char *to = out.data() + start;
    for (const QChar c : run)
        *to++ = static_cast<char>(c.unicode());
}

class Writer
{
public:
    explicit Writer(const QTextDocument &document) : m_document(document)
    {
        fontIndex(document.defaultFont().family());  // \deff0
    }

    QByteArray write();

private:
    void block(const QTextBlock &block);
    void charProps(const QTextCharFormat &format);
    void fragment(const QTextFragment &fragment);
    void picture(const QTextImageFormat &format);
    void text(QStringView text, QByteArray &out) const;
    void number(const char *word, qint64 value, QByteArray &out) const;
    int fontIndex(const QString &family);
    int colourIndex(const QBrush &brush);

    const QTextDocument &m_document;
    QByteArray m_body;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QColor> m_colours;
    QHash<QRgb, int> m_colourIndex;
};

QByteArray Writer::write()
{
    for (QTextBlock b = m_document.begin(); b.isValid(); b = b.next())
        block(b);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        number("{\\f", i, out);
        out += "\\fnil\\fcharset0 ";
        text(QString(m_fonts[i]).remove(u';'), out);
        out += ";}";
    }
    out += "}\n{\\colortbl ;";
    for (const QColor &colour : std::as_const(m_colours)) {
        number("\\red", colour.red(), out);
        number("\\green", colour.green(), out);
        number("\\blue", colour.blue(), out);
        out += ';';
    }
    out += "}\n";
    out += m_body;
    out += "}\n";
    return out;
}

// Every paragraph ends with \par, the last one too, as word processors write it: the
// paragraph mark carries the formats of an empty paragraph.
void Writer::block(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    m_body += "\\pard";
    switch (format.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter: m_body += "\\qc"; break;
    case Qt::AlignRight: m_body += "\\qr"; break;
    case Qt::AlignJustify: m_body += "\\qj"; break;
    default: break;
    }
    const auto twips = [](qreal pixels) { return qRound64(pixels * TwipsPerPixel); };
    if (const qint64 value = twips(format.leftMargin()))
        number("\\li", value, m_body);
    if (const qint64 value = twips(format.rightMargin()))
        number("\\ri", value, m_body);
    if (const qint64 value = twips(format.textIndent()))
        number("\\fi", value, m_body);
    if (const qint64 value = twips(format.topMargin()))
        number("\\sb", value, m_body);
    if (const qint64 value = twips(format.bottomMargin()))
        number("\\sa", value, m_body);
    charProps(block.charFormat());
    m_body += ' ';
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragment(it.fragment());
    m_body += "\\par\n";
}

void Writer::charProps(const QTextCharFormat &format)
{
    const QFont font = format.font().resolve(m_document.defaultFont());
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    number("\\plain\\f", fontIndex(font.family()), m_body);
    number("\\fs", qBound(1, qRound(points * 2), MaxHalfPoints), m_body);
    if (font.bold())
        m_body += "\\b";
    if (font.italic())
        m_body += "\\i";
    if (font.underline())
        m_body += "\\ul";
    if (font.strikeOut())
        m_body += "\\strike";
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        if (const int index = colourIndex(format.foreground()))
            number("\\cf", index, m_body);
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        if (const int index = colourIndex(format.background())) {
            number("\\cb", index, m_body);
            number("\\highlight", index, m_body);
        }
    }
    if (format.hasProperty(TextLanguage::Property))
        number("\\lang", format.property(TextLanguage::Property).toInt(), m_body);
}

void Writer::fragment(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    const QString content = fragment.text();
    if (format.isImageFormat()) {
        for (qsizetype i = 0; i < content.size(); ++i)
            picture(format.toImageFormat());
        return;
    }
    m_body += '{';
    charProps(format);
    m_body += ' ';
    text(content, m_body);
    m_body += '}';
}

void Writer::picture(const QTextImageFormat &format)
{
    const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    const QImage image = resource.value<QImage>();
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    const qreal width = format.width() > 0 ? format.width() : image.width();
    const qreal height = format.height() > 0 ? format.height() : image.height();
    m_body += "{\\pict\\pngblip";
    number("\\picw", image.width(), m_body);
    number("\\pich", image.height(), m_body);
    number("\\picwgoal", qRound64(width * TwipsPerPixel), m_body);
    number("\\pichgoal", qRound64(height * TwipsPerPixel), m_body);
    m_body += '\n';
    const qsizetype start = m_body.size();
    m_body.resize(start + png.size() * 2);
    char *out = m_body.data() + start;
    for (char byte : std::as_const(png)) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = hexDigits[b >> 4];
        *out++ = hexDigits[b & 0xF];
    }
    m_body += '}';
}

void Writer::text(QStringView text, QByteArray &out) const
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const qsizetype run = plainRun(text.sliced(i))) {
            appendPlain(text.sliced(i, run), out);
            i += run - 1;
            continue;
        }
        const char16_t unit = text[i].unicode();
        if (unit >= 0x20 && unit < 0x7F) {
            if (unit == '\\' || unit == '{' || unit == '}')
                out += '\\';
            out += char(unit);
            continue;
        }
        switch (unit) {
        case '\t': out += "\\tab "; continue;
        case QChar::LineSeparator: out += "\\line "; continue;
        case QChar::Nbsp: out += "\\~"; continue;
        case QChar::SoftHyphen: out += "\\-"; continue;
        case 0x2011: out += "\\_"; continue;
        case QChar::ObjectReplacementCharacter: continue;
        default: break;
        }
        if (unit < 0x20)
            continue;
        if (const unsigned char byte = CodePages::toWindows1252(unit)) {
            out += "\\'";
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0xF];
            continue;
        }
        number("\\u", static_cast<qint16>(unit), out);  // RTF takes \uN as signed 16 bits
        out += '?';
    }
}

void Writer::number(const char *word, qint64 value, QByteArray &out) const
{
    char digits[24];
    const char *end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(word).append(digits, end - digits);
}

int Writer::fontIndex(const QString &family)
{
    const auto found = m_fontIndex.constFind(family);
    if (found != m_fontIndex.cend())
        return found.value();
    m_fonts.append(family);
    m_fontIndex.insert(family, int(m_fonts.size() - 1));
    return int(m_fonts.size() - 1);
}

// Index 0 of the colour table is "auto", so a brush that paints nothing gives 0.
int Writer::colourIndex(const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QRgb rgb = brush.color().rgb();
    const auto found = m_colourIndex.constFind(rgb);
    if (found != m_colourIndex.cend())
        return found.value();
    m_colours.append(QColor(rgb));
    m_colourIndex.insert(rgb, int(m_colours.size()));
    return int(m_colours.size());
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    return Writer(document).write();
}
