#include "formats/rtf/RtfWriter.h"

#include "formats/rtf/CodePages.h"
#include "formats/rtf/RtfModel.h"
#include "formats/rtf/TextLanguage.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <charconv>

namespace {

constexpr int TwipsPerPixel = 15;
// Upper bound for \fs, in half points; charProps clamps every size into 1..this.
constexpr int MaxHalfPoints = 3276;
// Lower-case digits, looked up by nibble for \' escapes and picture hex.
constexpr char hexDigits[] = "0123456789abcdef";

// Characters RTF takes as they are: printable ASCII but its three specials.
bool isPlain(char16_t unit)
{
    return unit >= 0x20 && unit < 0x7F && unit != '\\' && unit != '{' && unit != '}';
}

// Length of the plain prefix; 0 when the text is empty or its first unit needs escaping.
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
    // Grows the output once and narrows each UTF-16 unit to a byte, which keeps the text only
    // because plainRun lets nothing but ASCII into the run.
    const qsizetype start = out.size();
    out.resize(start + run.size());
    char *to = out.data() + start;
    for (const QChar c : run)
        *to++ = static_cast<char>(c.unicode());
}

class Writer
{
public:
    explicit Writer(const QTextDocument &document);

    QByteArray write();

private:
    void frame(QTextFrame::iterator it, int depth);
    void table(const QTextTable &table, int depth);
    void rowDefinition(const QTextTable &table);
    void block(const QTextBlock &block, int depth, const char *end);
    void listItem(const QTextBlock &block, const QTextList &list);
    void charProps(const QTextCharFormat &format);
    void fragment(const QTextFragment &fragment);
    void field(const QTextCharFormat &format);
    void keptObject(const QTextCharFormat &format);
    void picture(const QTextImageFormat &format);
    void fontTable(QByteArray &out);
    void colourTable(QByteArray &out) const;
    void text(QStringView text, QByteArray &out) const;
    void number(const char *word, qint64 value, QByteArray &out) const;
    int fontIndex(const QString &family);
    int colourIndex(const QBrush &brush);

    const QTextDocument &m_document;
    // The fonts, colours and preamble groups the document kept from its file, read once here.
    const RtfModel::FileTables m_tables;
    // The body is built before the header, since the header lists the fonts and colours the body
    // used.
    QByteArray m_body;
    // Fonts the file's table lacks, in order of first use; fontTable appends them.
    QList<std::pair<int, QString>> m_newFonts;
    QHash<QString, int> m_fontIndex;
    // Next candidate for a free font number; it only grows.
    int m_nextFont = 0;
    bool m_unicodeOnlyFont = false; // the current font's charset is not Windows-1252
    QList<QColor> m_colours; // index 0 and any invalid colour are "auto"
    // Colour to index; when a colour appears more than once the lowest index is kept.
    QHash<QRgb, int> m_colourIndex;
    QString
        m_openField; // the field whose result is being written: its FieldId, or "#" and its link
};

// Fonts and colours keep the numbers the file gave them: kept groups refer to them.
Writer::Writer(const QTextDocument &document)
    : m_document(document), m_tables(RtfModel::fileTables(document))
{
    // A family the file named under several numbers maps to its smallest number.
    for (auto it = m_tables.fontNames.cbegin(); it != m_tables.fontNames.cend(); ++it) {
        const auto found = m_fontIndex.constFind(it.value());
        if (found == m_fontIndex.cend() || it.key() < found.value())
            m_fontIndex.insert(it.value(), it.key());
    }
    // With no table from the file, the default family is registered first so it takes the first
    // free number.
    if (m_tables.fontTable.isEmpty())
        fontIndex(document.defaultFont().family()); // \deff0
    m_colours = m_tables.colours;
    // An empty table still gets the auto entry, so colours added later start at index 1.
    if (m_colours.isEmpty())
        m_colours.append(QColor());
    // Going downwards leaves the lowest index of a repeated colour as the last insert; index 0 is
    // skipped so no colour maps to auto.
    for (int i = int(m_colours.size()) - 1; i > 0; --i) {
        if (m_colours[i].isValid())
            m_colourIndex.insert(m_colours[i].rgb(), i);
    }
}

QByteArray Writer::write()
{
    frame(m_document.rootFrame()->begin(), 0);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252";
    number("\\deff", m_tables.fontTable.isEmpty() ? 0 : m_tables.defaultFont, out);
    out += "\\uc1";
    fontTable(out);
    colourTable(out);
    // Preamble groups from the file go out as they were, one per line, after the tables.
    for (const QByteArray &group : m_tables.preamble) {
        out += group;
        out += '\n';
    }
    out += m_body;
    out += "}\n";
    return out;
}

void Writer::fontTable(QByteArray &out)
{
    if (m_tables.fontTable.isEmpty())
        out += "{\\fonttbl";
    else
        out += m_tables.fontTable.chopped(1); // its closing brace comes after the new fonts
    // Each new font is written as \fnil\fcharset0; semicolons are removed from its family because
    // ';' ends an entry.
    for (const auto &[index, family] : std::as_const(m_newFonts)) {
        number("{\\f", index, out);
        out += "\\fnil\\fcharset0 ";
        text(QString(family).remove(u';'), out);
        out += ";}";
    }
    out += "}\n";
}

void Writer::colourTable(QByteArray &out) const
{
    out += "{\\colortbl";
    // An invalid colour writes only ';', an empty entry that stands for auto.
    for (const QColor &colour : m_colours) {
        if (colour.isValid()) {
            number("\\red", colour.red(), out);
            number("\\green", colour.green(), out);
            number("\\blue", colour.blue(), out);
        }
        out += ';';
    }
    out += "}\n";
}

// The blocks and tables of a frame or a cell, at a table depth (0: not in a table). A cell's
// last paragraph ends with the cell; an empty paragraph that only comes before a table at
// the start of a frame is the one the reader makes for it, so it is not written.
void Writer::frame(QTextFrame::iterator it, int depth)
{
    bool first = true;
    for (; !it.atEnd(); ++it) {
        // Tables go one depth deeper; any other frame stays at this depth.
        if (const auto *inner = qobject_cast<const QTextTable *>(it.currentFrame())) {
            table(*inner, depth + 1);
        } else if (it.currentFrame()) {
            frame(it.currentFrame()->begin(), depth);
        } else {
            const QTextBlock current = it.currentBlock();
            QTextFrame::iterator next = it;
            ++next;
            const bool last = next.atEnd();
            const bool beforeTable = !last && qobject_cast<QTextTable *>(next.currentFrame());
            // Length 1 means the block holds nothing but its separator.
            if (!(first && beforeTable && current.length() == 1
                  && current.blockFormat().properties().isEmpty()))
                block(current, depth,
                      !last || depth == 0 ? "\\par"
                          : depth == 1    ? "\\cell"
                                          : "\\nestcell");
        }
        first = false;
    }
}

// Rows as word processors write them: the row definition, then the cells; a nested table's
// row ends with its definition in \nesttableprops.
void Writer::table(const QTextTable &table, int depth)
{
    for (int row = 0; row < table.rows(); ++row) {
        // Only the outermost level writes the definition before its cells; nested rows write
        // theirs at the row's end.
        if (depth == 1)
            rowDefinition(table);
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // Each cell's blocks are written at the table's depth, so its last block carries the
            // cell end.
            frame(cell.begin(), depth);
        }
        if (depth == 1) {
            // Repeated at the row's end, where readers take it when nested rows came between.
            rowDefinition(table);
            m_body += "\\row\n";
        } else {
            m_body += "{\\*\\nesttableprops";
            rowDefinition(table);
            // The \nonesttables group carries a paragraph break for readers that do not take
            // nested tables.
            m_body += "\\nestrow}{\\nonesttables\\par}\n";
        }
    }
}

void Writer::rowDefinition(const QTextTable &table)
{
    // Columns without a width constraint share this total equally.
    constexpr int DefaultTableTwips = 8640;
    const QTextTableFormat format = table.format();
    const QList<QTextLength> widths = format.columnWidthConstraints();
    m_body += "\\trowd\\trgaph30";
    // \cellx takes each cell's right edge, so widths add up: widths of 100 and 50 pixels give
    // \cellx1500 and \cellx2250.
    qint64 right = 0;
    for (int column = 0; column < table.columns(); ++column) {
        // A bordered table gets a single-line border on all four sides of every cell.
        if (format.border() > 0)
            m_body += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                      "\\clbrdrr\\brdrs\\brdrw10";
        right += column < widths.size() ? qRound64(widths[column].rawValue() * TwipsPerPixel)
                                        : DefaultTableTwips / table.columns();
        number("\\cellx", right, m_body);
    }
    m_body += '\n';
}

// Every paragraph ends with \par, the last one too, as word processors write it: the
// paragraph mark carries the formats of an empty paragraph.
void Writer::block(const QTextBlock &block, int depth, const char *end)
{
    const QTextBlockFormat format = block.blockFormat();
    m_body += "\\pard";
    // \intbl marks a paragraph in a table; \itap gives the depth when the table is nested.
    if (depth > 0)
        m_body += "\\intbl";
    if (depth > 1)
        number("\\itap", depth, m_body);
    switch (format.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        m_body += "\\qc";
        break;
    case Qt::AlignRight:
        m_body += "\\qr";
        break;
    case Qt::AlignJustify:
        m_body += "\\qj";
        break;
    default:
        break;
    }
    // Pixels to twips; a margin or indent that rounds to 0 is left out, since 0 is what readers
    // assume.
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
    const QTextList *list = block.textList();
    // A list the file defined keeps its own list and level numbers.
    if (list && list->format().hasProperty(RtfModel::ListOverride)) {
        number("\\ls", list->format().intProperty(RtfModel::ListOverride), m_body);
        number("\\ilvl", list->format().intProperty(RtfModel::ListLevel), m_body);
    }
    // The block's character format comes first so it applies to the paragraph mark; the space ends
    // the last control word.
    charProps(block.charFormat());
    m_body += ' ';
    if (list)
        listItem(block, *list);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragment(it.fragment());
    // An empty format closes any field still open, so no field runs past its paragraph.
    field({});
    m_body += end;
    m_body += '\n';
}

// The item's number as text for readers without lists; a list the file did not define goes
// out in the older paragraph numbering that every reader knows.
void Writer::listItem(const QTextBlock &block, const QTextList &list)
{
    const QTextListFormat format = list.format();
    // Every style other than the three bullet styles counts as numbered.
    const bool numbered = format.style() != QTextListFormat::ListDisc
        && format.style() != QTextListFormat::ListCircle
        && format.style() != QTextListFormat::ListSquare;
    const bool defined = format.hasProperty(RtfModel::ListOverride);
    m_body += defined ? "{\\listtext " : "{\\pntext ";
    if (numbered)
        text(list.itemText(block), m_body);
    else
        m_body += "\\bullet";
    m_body += "\\tab}";
    // Lists the file defined need no \pn group: their \ls and \ilvl were written with the
    // paragraph.
    if (defined)
        return;
    m_body += "{\\*\\pn";
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
        m_body += "\\pnlvlbody\\pndec";
        break;
    case QTextListFormat::ListUpperRoman:
        m_body += "\\pnlvlbody\\pnucrm";
        break;
    case QTextListFormat::ListLowerRoman:
        m_body += "\\pnlvlbody\\pnlcrm";
        break;
    case QTextListFormat::ListUpperAlpha:
        m_body += "\\pnlvlbody\\pnucltr";
        break;
    case QTextListFormat::ListLowerAlpha:
        m_body += "\\pnlvlbody\\pnlcltr";
        break;
    default:
        m_body += "\\pnlvlblt";
        break;
    }
    // Numbers get a '.' after them; bullets get the bullet before the text.
    m_body += numbered ? "{\\pntxta .}}" : "{\\pntxtb \\bullet}}";
}

void Writer::charProps(const QTextCharFormat &format)
{
    // Resolved against the document's default font, so sizes and families the format leaves unset
    // still have values.
    const QFont font = format.font().resolve(m_document.defaultFont());
    // Pixel sizes are taken as 0.75 points each, e.g. 16 pixels give 12 points and \fs24.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    const int index = fontIndex(font.family());
    // A font without a code page gives 0, which counts as Windows-1252.
    const int codePage = m_tables.fontCodePages.value(index);
    m_unicodeOnlyFont = codePage != 0 && codePage != CodePages::Windows1252;
    number("\\plain\\f", index, m_body);
    number("\\fs", qBound(1, qRound(points * 2), MaxHalfPoints), m_body);
    if (font.bold())
        m_body += "\\b";
    if (font.italic())
        m_body += "\\i";
    if (font.underline())
        m_body += "\\ul";
    if (font.strikeOut())
        m_body += "\\strike";
    // Only colours the format sets are written, and a brush that paints nothing adds no \cf.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        if (const int index = colourIndex(format.foreground()))
            number("\\cf", index, m_body);
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        if (const int index = colourIndex(format.background())) {
            number("\\cb", index, m_body);
            // The background goes out twice with the same index, as \cb and as \highlight.
            number("\\highlight", index, m_body);
        }
    }
    if (format.hasProperty(TextLanguage::Property))
        number("\\lang", format.property(TextLanguage::Property).toInt(), m_body);
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        m_body += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        m_body += "\\sub";
}

void Writer::fragment(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    const QString content = fragment.text();
    // Opens, keeps or closes a field by this fragment's format before its content is written.
    field(format);
    // Each character of an image or kept-object fragment stands for one object, so each one writes
    // one picture or object.
    if (format.isImageFormat() || format.objectType() == RtfModel::KeptObject) {
        for (qsizetype i = 0; i < content.size(); ++i) {
            if (format.isImageFormat())
                picture(format.toImageFormat());
            else
                keptObject(format);
        }
        return;
    }
    // A group of its own, so its formats end with its text.
    m_body += '{';
    charProps(format);
    m_body += ' ';
    text(content, m_body);
    m_body += '}';
}

// Opens and closes fields around the runs of their results. A link made without a field
// gets a HYPERLINK field.
void Writer::field(const QTextCharFormat &format)
{
    const bool isLink = format.isAnchor() && !format.anchorHref().isEmpty();
    // The field's key: its FieldId, else "#" and the link, else empty for text outside any field.
    const QString key = format.hasProperty(RtfModel::FieldId)
        ? QString::number(format.intProperty(RtfModel::FieldId))
        : isLink ? u'#' + format.anchorHref()
                 : QString();
    // A fragment of the field already open continues its result and writes nothing here.
    if (key == m_openField)
        return;
    // Closes the \fldrslt group and then the \field group.
    if (!m_openField.isEmpty())
        m_body += "}}";
    m_openField = key;
    if (key.isEmpty())
        return;
    m_body += "{\\field";
    QByteArray instruction = format.property(RtfModel::FieldInstruction).toByteArray();
    // Without a kept instruction the field is a HYPERLINK to the anchor; quotes are removed
    // because the instruction puts the link between quotes.
    if (instruction.isEmpty()) {
        instruction = "{\\*\\fldinst HYPERLINK \"";
        text(format.anchorHref().remove(u'"'), instruction);
        instruction += "\"}";
    }
    m_body += instruction;
    m_body += "{\\fldrslt ";
}

void Writer::keptObject(const QTextCharFormat &format)
{
    // Hidden text goes out as a hidden run, \v, in its own formats.
    if (format.hasProperty(RtfModel::HiddenText)) {
        m_body += '{';
        charProps(format);
        m_body += "\\v ";
        text(format.stringProperty(RtfModel::HiddenText), m_body);
        m_body += '}';
        return;
    }
    // In a group of its own formats, as the reader gives them to the object.
    m_body += '{';
    charProps(format);
    m_body += ' ';
    m_body += format.property(RtfModel::KeptRtf).toByteArray();
    m_body += '}';
}

void Writer::picture(const QTextImageFormat &format)
{
    // A picture kept from the file goes out as it was, without being encoded again.
    if (format.hasProperty(RtfModel::KeptRtf)) {
        m_body += format.property(RtfModel::KeptRtf).toByteArray();
        return;
    }
    // Anything else comes from the document's image resources; an image that is missing or cannot
    // be saved as PNG is left out.
    const QVariant resource =
        m_document.resource(QTextDocument::ImageResource, QUrl(format.name()));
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
    // Shown size in twips: the format's size when set, else the image's pixels, e.g. 200 pixels
    // give 3000.
    number("\\picwgoal", qRound64(width * TwipsPerPixel), m_body);
    number("\\pichgoal", qRound64(height * TwipsPerPixel), m_body);
    m_body += '\n';
    const qsizetype start = m_body.size();
    // Two hex digits per PNG byte, so the body is grown once for all of them.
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
        // A plain run is copied in one go; the index moves to its last character because the loop
        // adds one.
        if (const qsizetype run = plainRun(text.sliced(i))) {
            appendPlain(text.sliced(i, run), out);
            i += run - 1;
            continue;
        }
        const char16_t unit = text[i].unicode();
        // The three specials are escaped with a backslash.
        if (unit >= 0x20 && unit < 0x7F) {
            if (unit == '\\' || unit == '{' || unit == '}')
                out += '\\';
            out += char(unit);
            continue;
        }
        switch (unit) {
        case '\t':
            out += "\\tab ";
            continue;
        case QChar::LineSeparator:
            out += "\\line ";
            continue;
        case QChar::Nbsp:
            out += "\\~";
            continue;
        case QChar::SoftHyphen:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        // Objects are written by fragment, so their replacement characters are dropped here.
        case QChar::ObjectReplacementCharacter:
            continue;
        default:
            break;
        }
        // Other control characters are dropped.
        if (unit < 0x20)
            continue;
        if (const unsigned char byte = m_unicodeOnlyFont ? 0 : CodePages::toWindows1252(unit)) {
            out += "\\'";
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0xF];
            continue;
        }
        number("\\u", static_cast<qint16>(unit), out); // RTF takes \uN as signed 16 bits
        out += '?';
    }
}

void Writer::number(const char *word, qint64 value, QByteArray &out) const
{
    // Room for any qint64 in decimal, sign included; to_chars adds no terminator, so the digits
    // are appended by length.
    char digits[24];
    const char *end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(word).append(digits, end - digits);
}

int Writer::fontIndex(const QString &family)
{
    const auto found = m_fontIndex.constFind(family);
    if (found != m_fontIndex.cend())
        return found.value();
    // The lowest number the file left free: a file may number its fonts up to the largest int.
    while (m_tables.fontNames.contains(m_nextFont))
        ++m_nextFont;
    // New numbers go up from the lowest one free and skip every number the file used.
    const int index = m_nextFont++;
    m_newFonts.append({index, family});
    m_fontIndex.insert(family, index);
    return index;
}

// Index 0 of the colour table is "auto", so a brush that paints nothing gives 0.
int Writer::colourIndex(const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    // The key is the colour without its brush, so brushes of one colour share one entry.
    const QRgb rgb = brush.color().rgb();
    const auto found = m_colourIndex.constFind(rgb);
    if (found != m_colourIndex.cend())
        return found.value();
    // New colours come after the file's, so the file's indices stay as they were.
    m_colours.append(QColor(rgb));
    m_colourIndex.insert(rgb, int(m_colours.size() - 1));
    return int(m_colours.size() - 1);
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    // A new Writer for each call, since it collects fonts, colours and the body as it goes.
    return Writer(document).write();
}
