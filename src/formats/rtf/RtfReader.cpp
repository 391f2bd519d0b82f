#include "formats/rtf/RtfReader.h"

#include "formats/rtf/CodePages.h"
#include "formats/rtf/RtfControlWords.h"
#include "formats/rtf/RtfLexer.h"
#include "formats/rtf/TextLanguage.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <optional>
#include <vector>

namespace {
using RtfControlWords::Word;

constexpr int TwipsPerPixel = 15;
constexpr int DefaultHalfPoints = 24;
constexpr int MaxHalfPoints = 3276;        // 1638 pt, the largest size word processors offer
constexpr int MaxTwips = 31680;            // 22 inches, the widest page they offer
constexpr int MaxUnicodeSkip = 16;
constexpr int MaxFontNameChars = 256;
constexpr qint64 MaxPicturePixels = 4096 * 4096;
constexpr qint64 MaxAllPicturesPixels = 4 * MaxPicturePixels;
constexpr int Utf8 = 65001;
constexpr qsizetype MaxCachedFormats = 1024;

// ShapeInstructions: a shape's properties, skipped but for the text box text inside them.
enum class Destination { Text, Skip, FontTable, ColourTable, Picture, ShapeInstructions };

struct CharProps
{
    int font = -1;  // -1: the document's default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = -1;
    int background = -1;
    int language = 0;
    bool operator==(const CharProps &) const = default;
};

size_t qHash(const CharProps &props, size_t seed = 0)
{
    return qHashMulti(seed, props.font, props.halfPoints, props.bold, props.italic, props.underline, props.strike,
                      props.foreground, props.background, props.language);
}

struct ParaProps
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;
    bool operator==(const ParaProps &) const = default;
};

struct GroupState
{
    Destination destination = Destination::Skip;  // outside the outermost group
    CharProps chars;
    ParaProps para;
    int unicodeSkip = 1;
    bool ignorableNext = false;
    bool startsPicture = false;
};

struct Font
{
    QString name;
    int codePage = 0;
};

struct Picture
{
    const char *format = nullptr;  // "PNG", "JPEG", or none for kinds we do not show
    QByteArray data;
    int goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
    int highNibble = -1;
    bool tooLarge = false;
};


// The length of the run of printable ASCII characters at the start of the bytes.
qsizetype printableAsciiRun(QByteArrayView bytes)
{
    const auto isPrintableAscii = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b < 0x80;
    };
    qsizetype length = 0;
    while (length < bytes.size() && isPrintableAscii(bytes[length]))
        ++length;
    return length;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

class Parser
{
public:
    Parser(QByteArrayView input, QTextDocument &document, int rawHighBytesCodePage)
        : m_lexer(input), m_document(document), m_cursor(&document), m_rawCodePage(rawHighBytesCodePage)
    {
        m_groups.push_back(GroupState{});
    }

    void run();

private:
    GroupState &state() { return m_groups.back(); }
    bool skipsThisToken();
    bool skipsPastTheDepthBound(RtfToken::Kind kind) const;
    void overflowWord(const RtfToken &token);

    void openGroup();
    bool closeGroup();
    void text(QByteArrayView bytes);
    void symbol(char c);
    void word(const RtfToken &token);
    void shapeWord(Word word);
    void documentWord(Word word, int parameter, bool hasParameter, char16_t character);
    void fontTableWord(Word word, int parameter);
    void colourTableWord(Word word, int parameter);
    void pictureWord(Word word, int parameter);
    void pictureData(QByteArrayView bytes, bool hex);

    void addByte(char byte, int codePage);
    void flushBytes();
    int textCodePage() const;
    void appendChar(char16_t unit);
    void appendAscii(QByteArrayView run);
    QString &runText();
    void unicodeCharacter(int parameter);
    void flushText();
    void endParagraph();
    void startPendingParagraph();
    void commitFont();
    void commitColour();
    void finishPicture();
    void finishDocument();

    QTextCharFormat charFormat(const CharProps &props);
    QTextBlockFormat blockFormat(const ParaProps &props) const;
    const Font *font(int index) const;

    RtfLexer m_lexer;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    const int m_rawCodePage;  // 0: raw bytes beyond ASCII use the text's code page

    std::vector<GroupState> m_groups;
    int m_overflowDepth = 0;
    int m_overflowSkipFrom = 0;  // the overflow depth of a destination being skipped, or 0
    bool m_atGroupStart = false;
    bool m_shapeTextShown = false;
    bool m_started = false;
    bool m_stopped = false;
    int m_skipCount = 0;

    int m_codePage = CodePages::Windows1252;
    int m_defaultFont = -1;
    int m_defaultLanguage = 0;
    QHash<int, Font> m_fonts;
    int m_fontIndex = -1;  // the font table entry being read
    Font m_fontEntry;
    std::vector<std::optional<QColor>> m_colours;
    int m_red = -1, m_green = -1, m_blue = -1;
    Picture m_picture;
    qsizetype m_allPictureBytes = 0;
    qint64 m_allPicturePixels = 0;
    int m_pictureCount = 0;

    QByteArray m_bytes;  // \'hh and raw bytes waiting to be decoded together
    int m_bytesCodePage = 0;
    bool m_expectTrail = false;  // m_bytes ends with the first byte of a double-byte character
    QString m_pending;
    CharProps m_pendingProps;
    char16_t m_highSurrogate = 0;
    qsizetype m_textChars = 0;
    bool m_paragraphPending = false;

    // Formats made for the character properties in use: a document has few, and its runs
    // alternate between them.
    QHash<CharProps, QTextCharFormat> m_formats;
};

void Parser::run()
{
    m_cursor.beginEditBlock();
    RtfToken::Kind previous = RtfToken::Kind::End;
    while (!m_stopped) {
        const RtfToken token = m_lexer.next();
        m_atGroupStart = std::exchange(previous, token.kind) == RtfToken::Kind::GroupOpen;
        if (skipsPastTheDepthBound(token.kind))
            continue;
        switch (token.kind) {
        case RtfToken::Kind::End:
            m_stopped = true;
            break;
        case RtfToken::Kind::GroupOpen:
            flushBytes();
            m_skipCount = 0;
            openGroup();
            break;
        case RtfToken::Kind::GroupClose:
            flushBytes();
            m_skipCount = 0;
            m_stopped = !closeGroup();
            break;
        case RtfToken::Kind::Text:
            // "{*\dest" with its backslash lost is still an ignorable destination.
            if (m_atGroupStart && token.bytes == "*" && m_lexer.atControlWord())
                state().ignorableNext = true;
            else
                text(token.bytes);
            break;
        case RtfToken::Kind::HexByte:
            if (skipsThisToken())
                break;
            if (state().destination == Destination::Text || state().destination == Destination::FontTable)
                addByte(token.symbol, 0);
            break;
        case RtfToken::Kind::Symbol:
            // An escaped brace or backslash can be the second byte of a double-byte character.
            if (m_expectTrail && (token.symbol == '\\' || token.symbol == '{' || token.symbol == '}')) {
                if (!skipsThisToken())
                    addByte(token.symbol, m_bytesCodePage);
                break;
            }
            flushBytes();
            if (!skipsThisToken())
                symbol(token.symbol);
            break;
        case RtfToken::Kind::Word:
            flushBytes();
            if (skipsThisToken())
                break;
            if (m_overflowDepth > 0)
                overflowWord(token);
            else
                word(token);
            break;
        case RtfToken::Kind::Binary:
            flushBytes();
            if (!skipsThisToken() && state().destination == Destination::Picture)
                pictureData(token.bytes, false);
            break;
        }
    }
    finishDocument();
    m_cursor.endEditBlock();
}

// After \uN the next N characters are the fallback for readers without Unicode.
bool Parser::skipsThisToken()
{
    if (m_skipCount == 0)
        return false;
    --m_skipCount;
    return true;
}

bool Parser::skipsPastTheDepthBound(RtfToken::Kind kind) const
{
    return m_overflowSkipFrom > 0 && kind != RtfToken::Kind::GroupOpen && kind != RtfToken::Kind::GroupClose
           && kind != RtfToken::Kind::End;
}

// Groups past the depth bound share their outer group's state, so a destination that starts in
// one is skipped to its closing brace instead of taking over the outer group.
void Parser::overflowWord(const RtfToken &token)
{
    const GroupState outer = state();
    word(token);
    if (state().destination != outer.destination) {
        state() = outer;
        state().ignorableNext = false;
        m_overflowSkipFrom = m_overflowDepth;
    }
}

void Parser::openGroup()
{
    if (m_groups.size() > RtfReader::MaxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    GroupState inner = state();
    inner.ignorableNext = false;
    inner.startsPicture = false;
    if (!m_started) {
        inner.destination = Destination::Text;
        m_started = true;
    }
    m_groups.push_back(inner);
}

bool Parser::closeGroup()
{
    if (m_overflowDepth > 0) {
        if (m_overflowDepth == m_overflowSkipFrom)
            m_overflowSkipFrom = 0;
        --m_overflowDepth;
        return true;
    }
    if (m_groups.size() == 1)
        return true;  // a "}" before any "{"
    if (state().destination == Destination::FontTable)
        commitFont();
    if (state().startsPicture)
        finishPicture();
    if (m_groups.size() == 2)
        return false;  // the document's own group ends; what follows is not part of it
    m_groups.pop_back();
    return true;
}

void Parser::text(QByteArrayView bytes)
{
    const Destination destination = state().destination;
    if (destination == Destination::Skip || destination == Destination::ShapeInstructions)
        return;
    if (destination == Destination::Picture) {
        pictureData(bytes, true);
        return;
    }
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (destination == Destination::Text && m_skipCount == 0 && !m_expectTrail) {
            const qsizetype run = printableAsciiRun(bytes.sliced(i));
            if (run > 0) {
                flushBytes();
                appendAscii(bytes.sliced(i, run));
                i += run;
                continue;
            }
        }
        const char byte = bytes[i++];
        if (skipsThisToken())
            continue;
        const auto b = static_cast<unsigned char>(byte);
        if (m_expectTrail && destination != Destination::ColourTable) {
            addByte(byte, m_bytesCodePage);
            continue;
        }
        if (b >= 0x80) {
            if (destination != Destination::ColourTable)
                addByte(byte, m_rawCodePage);
            continue;
        }
        flushBytes();
        if (destination == Destination::Text) {
            if (b >= 0x20 || b == '\t')
                appendChar(b);
        } else if (destination == Destination::FontTable) {
            if (b == ';')
                commitFont();
            else if (b >= 0x20 && m_fontEntry.name.size() < MaxFontNameChars)
                m_fontEntry.name.append(QChar(b));
        } else if (b == ';') {
            commitColour();
        }
    }
}

void Parser::symbol(char c)
{
    switch (c) {
    case '*':
        // Only a group's first word can be a destination; elsewhere the mark means nothing.
        if (m_atGroupStart)
            state().ignorableNext = true;
        break;
    case '{':
    case '}':
    case '\\':
        appendChar(static_cast<char16_t>(c));
        break;
    case '~':
        appendChar(0x00A0);
        break;
    case '-':
        appendChar(0x00AD);
        break;
    case '_':
        appendChar(0x2011);
        break;
    default:
        break;
    }
}

void Parser::word(const RtfToken &token)
{
    GroupState &group = state();
    const bool ignorable = std::exchange(group.ignorableNext, false);
    if (group.destination == Destination::Skip)
        return;
    const auto &table = RtfControlWords::table();
    const auto found = table.find(std::string_view(token.bytes.data(), std::size_t(token.bytes.size())));
    if (found == table.end()) {
        if (ignorable)
            group.destination = Destination::Skip;
        return;  // unknown control words are ignored
    }
    const Word word = found->second.word;
    if (ignorable && word != Word::Pict && word != Word::ShpPict && word != Word::ShapeInstructions) {
        group.destination = Destination::Skip;
        return;
    }
    switch (group.destination) {
    case Destination::ShapeInstructions:
        shapeWord(word);
        break;
    case Destination::FontTable:
        fontTableWord(word, token.parameter);
        break;
    case Destination::ColourTable:
        colourTableWord(word, token.parameter);
        break;
    case Destination::Picture:
        pictureWord(word, token.parameter);
        break;
    default:
        documentWord(word, token.parameter, token.hasParameter, found->second.character);
        break;
    }
}

void Parser::documentWord(Word word, int parameter, bool hasParameter, char16_t character)
{
    GroupState &group = state();
    CharProps &chars = group.chars;
    ParaProps &para = group.para;
    const bool on = !hasParameter || parameter != 0;
    const int twips = qBound(-MaxTwips, parameter, MaxTwips);
    switch (word) {
    case Word::AnsiCpg:
        if (parameter > 0)
            m_codePage = parameter;
        break;
    case Word::Mac: m_codePage = 10000; break;
    case Word::Pc: m_codePage = 437; break;
    case Word::Pca: m_codePage = 850; break;
    case Word::Deff: m_defaultFont = parameter; break;
    case Word::DefLang:
        m_defaultLanguage = qMax(0, parameter);
        chars.language = m_defaultLanguage;
        break;
    case Word::Uc: group.unicodeSkip = qBound(0, parameter, MaxUnicodeSkip); break;
    case Word::U:
        unicodeCharacter(parameter);
        break;
    case Word::FontTable: group.destination = Destination::FontTable; break;
    case Word::ColourTable: group.destination = Destination::ColourTable; break;
    case Word::Pict:
        m_picture = Picture{};
        group.destination = Destination::Picture;
        group.startsPicture = true;
        break;
    case Word::SkipGroup: group.destination = Destination::Skip; break;
    case Word::ShapeInstructions:
        group.destination = Destination::ShapeInstructions;
        m_shapeTextShown = false;
        break;
    case Word::ShapeResult:
        // The result repeats the shape for readers that cannot read it; its text was shown.
        if (m_shapeTextShown)
            group.destination = Destination::Skip;
        break;
    case Word::F: chars.font = parameter; break;
    case Word::Par: endParagraph(); break;
    case Word::Line: appendChar(QChar::LineSeparator); break;
    case Word::Tab: appendChar('\t'); break;
    case Word::Character: appendChar(character); break;
    case Word::Pard: para = ParaProps{}; break;
    case Word::Ql: para.alignment = Qt::AlignLeft; break;
    case Word::Qc: para.alignment = Qt::AlignHCenter; break;
    case Word::Qr: para.alignment = Qt::AlignRight; break;
    case Word::Qj: para.alignment = Qt::AlignJustify; break;
    case Word::Li: para.left = twips; break;
    case Word::Ri: para.right = twips; break;
    case Word::Fi: para.first = twips; break;
    case Word::Sb: para.before = qMax(0, twips); break;
    case Word::Sa: para.after = qMax(0, twips); break;
    case Word::Plain:
        chars = CharProps{};
        chars.language = m_defaultLanguage;
        break;
    case Word::B: chars.bold = on; break;
    case Word::I: chars.italic = on; break;
    case Word::Ul: chars.underline = on; break;
    case Word::UlNone: chars.underline = false; break;
    case Word::Strike: chars.strike = on; break;
    case Word::Fs:
        chars.halfPoints = parameter > 0 ? qMin(parameter, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case Word::Cf: chars.foreground = parameter; break;
    case Word::Cb: chars.background = parameter; break;
    case Word::Lang: chars.language = qMax(0, parameter); break;
    default:
        break;  // words of the tables and pictures mean nothing in text
    }
}

void Parser::shapeWord(Word word)
{
    if (word == Word::ShapeText) {
        state().destination = Destination::Text;
        m_shapeTextShown = true;
    }
}

void Parser::fontTableWord(Word word, int parameter)
{
    switch (word) {
    case Word::F:
        commitFont();
        m_fontIndex = parameter;
        break;
    case Word::FCharset:
        m_fontEntry.codePage = CodePages::fromCharset(parameter);
        break;
    case Word::Cpg:
        if (parameter > 0)
            m_fontEntry.codePage = parameter;
        break;
    case Word::U:
        unicodeCharacter(parameter);
        break;
    default:
        break;
    }
}

void Parser::colourTableWord(Word word, int parameter)
{
    const int value = qBound(0, parameter, 255);
    switch (word) {
    case Word::Red: m_red = value; break;
    case Word::Green: m_green = value; break;
    case Word::Blue: m_blue = value; break;
    default: break;
    }
}

void Parser::pictureWord(Word word, int parameter)
{
    switch (word) {
    case Word::Pict:
        state().destination = Destination::Skip;  // a picture inside a picture
        break;
    case Word::PngBlip: m_picture.format = "PNG"; break;
    case Word::JpegBlip: m_picture.format = "JPEG"; break;
    case Word::OtherBlip: m_picture.format = nullptr; break;
    case Word::PicWGoal: m_picture.goalWidth = qBound(0, parameter, MaxTwips); break;
    case Word::PicHGoal: m_picture.goalHeight = qBound(0, parameter, MaxTwips); break;
    case Word::PicScaleX: m_picture.scaleX = qBound(1, parameter, 1000); break;
    case Word::PicScaleY: m_picture.scaleY = qBound(1, parameter, 1000); break;
    default: break;
    }
}

void Parser::pictureData(QByteArrayView bytes, bool hex)
{
    Picture &picture = m_picture;
    const qsizetype room = qMin(RtfReader::MaxPictureBytes,
                                RtfReader::MaxAllPicturesBytes - m_allPictureBytes);
    if (!hex) {
        if (picture.data.size() + bytes.size() > room)
            picture.tooLarge = true;
        else
            picture.data.append(bytes);
        return;
    }
    for (char c : bytes) {
        const int value = RtfLexer::hexValue(c);
        if (value < 0 || picture.tooLarge)
            continue;
        if (picture.highNibble < 0) {
            picture.highNibble = value;
            continue;
        }
        if (picture.data.size() >= room)
            picture.tooLarge = true;
        else
            picture.data.append(static_cast<char>(picture.highNibble * 16 + value));
        picture.highNibble = -1;
    }
}

// Bytes are gathered so that a double-byte code page sees both halves of a character.
void Parser::addByte(char byte, int codePage)
{
    const int effective = codePage != 0 ? codePage : textCodePage();
    if (!m_bytes.isEmpty() && effective != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = effective;
    m_bytes.append(byte);
    m_expectTrail = !m_expectTrail && CodePages::isLeadByte(effective, static_cast<unsigned char>(byte));
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString decoded = m_bytesCodePage == Utf8 ? QString::fromUtf8(m_bytes)
                                                    : CodePages::decode(m_bytes, m_bytesCodePage);
    m_bytes.clear();
    m_expectTrail = false;
    for (QChar c : decoded) {
        if (c.unicode() >= 0x20 || c.unicode() == '\t')  // no control characters in the text
            appendChar(c.unicode());
    }
}

int Parser::textCodePage() const
{
    if (m_groups.back().destination == Destination::FontTable)
        return m_fontEntry.codePage != 0 ? m_fontEntry.codePage : m_codePage;
    const int index = m_groups.back().chars.font;
    const Font *f = font(index >= 0 ? index : m_defaultFont);
    return f && f->codePage != 0 ? f->codePage : m_codePage;
}

void Parser::appendChar(char16_t unit)
{
    if (m_highSurrogate != 0 && !isLowSurrogate(unit)) {
        m_highSurrogate = 0;
        appendChar(QChar::ReplacementCharacter);
    }
    if (isHighSurrogate(unit)) {
        m_highSurrogate = unit;
        return;
    }
    if (isLowSurrogate(unit) && m_highSurrogate == 0)
        unit = QChar::ReplacementCharacter;

    const Destination destination = state().destination;
    if (destination == Destination::FontTable) {
        if (m_fontEntry.name.size() < MaxFontNameChars)
            m_fontEntry.name.append(QChar(unit));
        m_highSurrogate = 0;
        return;
    }
    if (destination != Destination::Text)
        return;
    if (m_textChars >= RtfReader::MaxTextChars) {
        m_stopped = true;
        return;
    }
    startPendingParagraph();
    QString &target = runText();
    if (m_highSurrogate != 0)
        target.append(QChar(std::exchange(m_highSurrogate, 0)));
    target.append(QChar(unit));
    ++m_textChars;
}

// Most text is plain ASCII between control words, and is taken a run at a time.
void Parser::appendAscii(QByteArrayView run)
{
    if (m_highSurrogate != 0 || m_textChars + run.size() > RtfReader::MaxTextChars) {
        for (char c : run)
            appendChar(static_cast<unsigned char>(c));
        return;
    }
    startPendingParagraph();
    runText().append(QLatin1StringView(run));
    m_textChars += run.size();
}

// The run that text of the current character properties joins; other properties start a new one.
QString &Parser::runText()
{
    if (m_pendingProps != state().chars) {
        flushText();
        m_pendingProps = state().chars;
    }
    return m_pending;
}

// \uN is a signed 16-bit number; anything outside that range stands for no character.
void Parser::unicodeCharacter(int parameter)
{
    m_skipCount = state().unicodeSkip;
    if (parameter < -32768 || parameter > 65535)
        return;
    const auto unit = static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
    if (unit >= 0x20 || unit == '\t')
        appendChar(unit);
}

void Parser::flushText()
{
    if (m_pending.isEmpty())
        return;
    m_cursor.insertText(m_pending, charFormat(m_pendingProps));
    m_pending.clear();
}

// The paragraph's mark takes the formats in force at \par; the break itself waits for
// more content, so a document's closing \par gives no empty paragraph after it.
void Parser::endParagraph()
{
    if (state().destination != Destination::Text || m_textChars >= RtfReader::MaxTextChars)
        return;
    startPendingParagraph();
    flushText();
    m_cursor.setBlockFormat(blockFormat(state().para));
    m_cursor.setBlockCharFormat(charFormat(state().chars));
    m_paragraphPending = true;
    ++m_textChars;
}

void Parser::startPendingParagraph()
{
    if (!std::exchange(m_paragraphPending, false))
        return;
    flushText();
    m_cursor.insertBlock();
}

void Parser::commitFont()
{
    if (m_fontIndex >= 0 && (m_fonts.size() < RtfReader::MaxFonts || m_fonts.contains(m_fontIndex))) {
        m_fontEntry.name = m_fontEntry.name.trimmed();
        m_fonts.insert(m_fontIndex, m_fontEntry);
    }
    m_fontIndex = -1;
    m_fontEntry = Font{};
    m_formats.clear();
}

void Parser::commitColour()
{
    if (m_colours.size() < RtfReader::MaxColours) {
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colours.emplace_back();  // "auto": the default colour
        else
            m_colours.emplace_back(QColor(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue)));
    }
    m_red = m_green = m_blue = -1;
    m_formats.clear();
}

void Parser::finishPicture()
{
    Picture picture = std::exchange(m_picture, Picture{});
    if (!picture.format || picture.tooLarge || picture.data.isEmpty() || m_textChars >= RtfReader::MaxTextChars)
        return;
    m_allPictureBytes += picture.data.size();

    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format);
    const QSize size = reader.size();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (size.isEmpty() || pixels > MaxPicturePixels || m_allPicturePixels + pixels > MaxAllPicturesPixels)
        return;
    const QImage image = reader.read();
    if (image.isNull())
        return;
    m_allPicturePixels += pixels;

    const QString name = QStringLiteral("rtfpicture:%1").arg(++m_pictureCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    const qreal width = picture.goalWidth > 0 ? qreal(picture.goalWidth) / TwipsPerPixel : image.width();
    const qreal height = picture.goalHeight > 0 ? qreal(picture.goalHeight) / TwipsPerPixel : image.height();
    format.setWidth(width * picture.scaleX / 100);
    format.setHeight(height * picture.scaleY / 100);

    startPendingParagraph();
    flushText();
    m_cursor.insertImage(format);
    ++m_textChars;
}

void Parser::finishDocument()
{
    flushBytes();
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        appendChar(QChar::ReplacementCharacter);
    }
    flushText();
    if (!m_paragraphPending && m_groups.size() > 1) {
        m_cursor.setBlockFormat(blockFormat(state().para));
        m_cursor.setBlockCharFormat(charFormat(state().chars));
    }
}

const Font *Parser::font(int index) const
{
    const auto found = m_fonts.constFind(index);
    return found == m_fonts.cend() ? nullptr : &found.value();
}

QTextCharFormat Parser::charFormat(const CharProps &props)
{
    const auto cached = m_formats.constFind(props);
    if (cached != m_formats.cend())
        return *cached;
    QTextCharFormat format;
    const Font *f = font(props.font >= 0 ? props.font : m_defaultFont);
    if (f && !f->name.isEmpty())
        format.setFontFamilies({f->name});
    format.setFontPointSize(props.halfPoints / 2.0);
    if (props.bold)
        format.setFontWeight(QFont::Bold);
    if (props.italic)
        format.setFontItalic(true);
    if (props.underline)
        format.setFontUnderline(true);
    if (props.strike)
        format.setFontStrikeOut(true);
    const auto colour = [this](int index) -> std::optional<QColor> {
        if (index < 0 || std::size_t(index) >= m_colours.size())
            return std::nullopt;
        return m_colours[std::size_t(index)];
    };
    if (const auto foreground = colour(props.foreground))
        format.setForeground(*foreground);
    if (const auto background = colour(props.background))
        format.setBackground(*background);
    if (props.language > 0)
        format.setProperty(TextLanguage::Property, props.language);
    if (m_formats.size() >= MaxCachedFormats)
        m_formats.clear();
    m_formats.insert(props, format);
    return format;
}

QTextBlockFormat Parser::blockFormat(const ParaProps &props) const
{
    QTextBlockFormat format;
    if (props.alignment != Qt::AlignLeft)
        format.setAlignment(props.alignment);
    if (props.left != 0)
        format.setLeftMargin(qreal(props.left) / TwipsPerPixel);
    if (props.right != 0)
        format.setRightMargin(qreal(props.right) / TwipsPerPixel);
    if (props.first != 0)
        format.setTextIndent(qreal(props.first) / TwipsPerPixel);
    if (props.before != 0)
        format.setTopMargin(qreal(props.before) / TwipsPerPixel);
    if (props.after != 0)
        format.setBottomMargin(qreal(props.after) / TwipsPerPixel);
    return format;
}

void readInto(QByteArrayView rtf, QTextDocument &document, int rawHighBytesCodePage)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    Parser(rtf, document, rawHighBytesCodePage).run();
    document.setUndoRedoEnabled(undo);
}

} // namespace

bool RtfReader::isRtf(const QByteArray &data)
{
    return data.startsWith("{\\rtf");
}

bool RtfReader::isRtf(const QString &text)
{
    return text.startsWith(QLatin1StringView("{\\rtf"));
}

void RtfReader::read(const QByteArray &rtf, QTextDocument &document)
{
    readInto(rtf, document, 0);
}

void RtfReader::read(const QString &rtf, QTextDocument &document)
{
    readInto(rtf.toUtf8(), document, Utf8);
}
