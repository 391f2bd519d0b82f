/*
 * Reads RTF bytes into a QTextDocument through a single-use Parser that pulls tokens from RtfLexer
 * and keeps a stack of GroupState, one per brace group. Each token is dispatched by the top
 * group's destination. Text collects in a pending run with its character properties and is
 * inserted through the cursor with cached formats, while paragraph breaks wait for more content.
 * Groups the document cannot show are recorded by RtfGroupRecorder and stored either in the file
 * tables' preamble or as objects in the text, so that a writer can give them back. Tables go
 * through RtfTableBuilder and lists through RtfLists, and caps on text, pictures, fonts and depth
 * bound the work.
 */
#include "formats/rtf/RtfReader.h"

#include "formats/rtf/CodePages.h"
#include "formats/rtf/RtfControlWords.h"
#include "formats/rtf/RtfGroupRecorder.h"
#include "formats/rtf/RtfLexer.h"
#include "formats/rtf/RtfLists.h"
#include "formats/rtf/RtfModel.h"
#include "formats/rtf/RtfTableBuilder.h"
#include "formats/rtf/TextLanguage.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {
using RtfControlWords::Word;

// 1440 twips per inch over 96 pixels per inch; blockFormat and finishPicture divide twips by this.
constexpr int TwipsPerPixel = 15;
// Half-points, as \fs gives them: 24 is 12 pt.
constexpr int DefaultHalfPoints = 24;
constexpr int MaxHalfPoints = 3276; // 1638 pt, the largest size word processors offer
constexpr int MaxTwips = 31680; // 22 inches, the widest page they offer
constexpr int MaxUnicodeSkip = 16;
constexpr int MaxFontNameChars = 256;
// A single picture is decoded only when its header size is at most this many pixels.
constexpr qint64 MaxPicturePixels = 4096 * 4096;
// All decoded pictures together may hold four single-picture caps of pixels.
constexpr qint64 MaxAllPicturesPixels = 4 * MaxPicturePixels;
// The code page number for which flushBytes decodes with QString::fromUtf8 and the recorder is
// told the input is UTF-8.
constexpr int Utf8 = 65001;
constexpr qreal DefaultPictureSide = 32;
// When the format cache reaches this size it is emptied whole rather than trimmed.
constexpr qsizetype MaxCachedFormats = 1024;

// Kept: a group written back as it was read; nothing in it is shown but its pictures.
// ShapeInstructions: a text box's properties, skipped but for the text box text inside them.
// ListTable, ListOverrideTable: kept, and read for the lists' number formats. Numbering: a
// paragraph's older \pn numbering.
enum class Destination {
    Text,
    // Skip: every control word is dropped by word() and all text by text(); only braces are still
    // counted.
    Skip,
    FontTable,
    ColourTable,
    Picture,
    Kept,
    ShapeInstructions,
    ListTable,
    ListOverrideTable,
    Numbering
};

// What a kept group becomes once it is read whole.
enum class KeptKind {
    Plain,
    FontTable,
    Picture,
    // ShapePicture is held as pending so that a NonShapePicture group right after it joins the
    // same object.
    ShapePicture,
    NonShapePicture,
    Shape,
    FieldInstruction
};

// The character properties in force in a group. They are the key of the format cache, and a change
// of them ends the pending run.
struct CharProps
{
    int font = -1; // -1: the document's default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Colour table indexes; -1, or any index past the table, sets no colour.
    int foreground = -1;
    int background = -1;
    // 0 sets no language on the format.
    int language = 0;
    int verticalAlignment = QTextCharFormat::AlignNormal;
    bool hidden = false;
    int field = -1; // index of the field whose result the text is
    bool operator==(const CharProps &) const = default;
};

// Must hash every member that the defaulted operator== compares, or equal properties could miss
// each other in m_formats.
size_t qHash(const CharProps &props, size_t seed = 0)
{
    return qHashMulti(seed, props.font, props.halfPoints, props.bold, props.italic, props.underline,
                      props.strike, props.foreground, props.background, props.language,
                      props.verticalAlignment, props.hidden, props.field);
}

struct ParaProps
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;
    bool inTable = false;
    int listOverride = 0; // \lsN
    int listLevel = 0; // \ilvlN
    int numbering = 0; // the list style of an older \pn numbering, or 0
    int nesting = 1; // \itapN: the depth of the table the paragraph is in
    // 0 outside a table; a paragraph with \intbl but \itap0 still counts as depth 1.
    int tableDepth() const { return inTable ? qMax(1, nesting) : 0; }
    bool operator==(const ParaProps &) const = default;
};

// Each new group starts as a copy of its outer group, so inner groups inherit formatting and
// closing one restores the outer state.
struct GroupState
{
    // The bottom entry stays Skip, so nothing before the first "{" is read.
    Destination destination = Destination::Skip; // outside the outermost group
    CharProps chars;
    ParaProps para;
    int unicodeSkip = 1;
    // Set by \* at a group's start and consumed by the next control word, whatever it is.
    bool ignorableNext = false;
    // The starts* flags are cleared in inner copies, so only the group that began a picture, field
    // or numbering finishes it when it closes.
    bool startsPicture = false;
    bool startsField = false;
    bool startsNumbering = false;
    // Inherited, so the result and instruction groups inside a field find the field's index.
    int openField = -1;
};

struct Font
{
    QString name;
    int codePage = 0;
};

struct Picture
{
    const char *format = nullptr; // "PNG", "JPEG", or none for kinds we do not show
    bool metafile = false; // its \picw and \pich are in hundredths of a millimetre
    QByteArray data;
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
    // Hex data is decoded two digits per byte; -1 means no first digit is waiting.
    int highNibble = -1;
    // Once set, further data is dropped and finishPicture does not decode the picture.
    bool tooLarge = false;
};

// A picture as shown: the image when it can be shown, else only its size for a placeholder.
struct ShownPicture
{
    QImage image;
    QSizeF size;
    // A picture was read in the group; then size is valid even when image is null.
    bool found = false;
};

// A picture read whole, with every alternative the file gave for it.
struct KeptPicture
{
    QByteArray rtf;
    ShownPicture shown;
};

struct Field
{
    QByteArray instruction;
    QString link; // the target of a HYPERLINK field
    // Set by runText when visible text of the field's result is added; endField keeps the
    // instruction as an object when it stays false.
    bool hasResult = false;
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

bool isHighSurrogate(char16_t unit)
{
    // UTF-16 high surrogates, U+D800 to U+DBFF.
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(char16_t unit)
{
    // UTF-16 low surrogates, U+DC00 to U+DFFF.
    return unit >= 0xDC00 && unit < 0xE000;
}

// Reads one input into one document; run() is meant to be called once.
class Parser
{
public:
    // m_cursor is declared before m_tableBuilder, so it is built before the builder is handed it.
    Parser(QByteArrayView input, QTextDocument &document, int rawHighBytesCodePage)
        : m_lexer(input),
          m_document(document),
          m_cursor(&document),
          m_rawCodePage(rawHighBytesCodePage),
          m_tableBuilder(m_cursor)
    {
        // The bottom entry, with destination Skip; openGroup turns the first real group into Text.
        m_groups.push_back(GroupState {});
    }

    /// False when the text was cut at the cap.
    bool run();

private:
    // A reference into a vector, so it no longer holds after a group is pushed.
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
    void documentWord(const RtfToken &token, bool ignorable, Word word, char16_t character);
    void fontTableWord(Word word, int parameter);
    void listTableWord(Word word, int parameter, bool overrides);
    void numberingWord(const RtfToken &token);
    void formatParagraph();
    QTextList *paragraphList(const ParaProps &para);
    QTextListFormat listFormat(const ParaProps &para) const;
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
    void endCell(int depth);
    void endRow(int depth);
    void commitFont();
    void commitColour();
    void finishPicture();
    void finishDocument();

    bool shapeHasText() const;
    void keepGroup(const RtfToken &token, bool ignorable, KeptKind kind);
    void keptGroupRead(QByteArray rtf);
    void insertKept(const QByteArray &rtf, const QString &shown = {});
    void insertPicture(const KeptPicture &picture);
    void flushPendingPicture();
    void startPicture();
    QString placeholderName();
    void flushHidden();
    void flushVisibleText();
    void startField();
    void endField(int index);
    void fieldInstructionRead(const QByteArray &rtf);

    QTextCharFormat charFormat(const CharProps &props);
    QTextBlockFormat blockFormat(const ParaProps &props) const;
    const Font *font(int index) const;

    RtfLexer m_lexer;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    const int m_rawCodePage; // 0: raw bytes beyond ASCII use the text's code page
    RtfTableBuilder m_tableBuilder;

    std::vector<GroupState> m_groups;
    // Groups opened past MaxGroupDepth are only counted; they share the top state until they
    // close.
    int m_overflowDepth = 0;
    int m_overflowSkipFrom = 0; // the overflow depth of a destination being skipped, or 0
    // True when the previous token was "{"; only then can \* mark an ignorable destination.
    bool m_atGroupStart = false;
    // Set when a shape's \shptxt was read, so that its \shprslt repeat is skipped.
    bool m_shapeTextShown = false;
    // The first group opened becomes the document's Text group.
    bool m_started = false;
    bool m_stopped = false;
    int m_skipCount = 0;

    // The document code page from \ansicpg, \mac, \pc or \pca, used when no font gives one.
    int m_codePage = CodePages::Windows1252;
    int m_defaultFont = -1;
    int m_defaultLanguage = 0;
    QHash<int, Font> m_fonts;
    int m_fontIndex = -1; // the font table entry being read
    Font m_fontEntry;
    // nullopt is an "auto" entry; charFormat then sets no colour.
    std::vector<std::optional<QColor>> m_colours;
    // -1 means the current colour entry has not given that component.
    int m_red = -1, m_green = -1, m_blue = -1;
    Picture m_picture;
    // Bytes of pictures whose decoding was tried; lowers the room left for later picture data.
    qsizetype m_allPictureBytes = 0;
    qint64 m_allPicturePixels = 0;
    int m_pictureCount = 0;

    QByteArray m_bytes; // \'hh and raw bytes waiting to be decoded together
    int m_bytesCodePage = 0;
    bool m_expectTrail = false; // m_bytes ends with the first byte of a double-byte character
    // Visible text not yet inserted; all of it has the properties m_pendingProps.
    QString m_pending;
    CharProps m_pendingProps;
    // A high surrogate waiting for its low half.
    char16_t m_highSurrogate = 0;
    // Characters, paragraph ends, cell ends and objects counted against MaxTextChars.
    qsizetype m_textChars = 0;
    // A \par was formatted but its block break is not inserted yet.
    bool m_paragraphPending = false;

    // Formats made for the character properties in use: a document has few, and its runs
    // alternate between them.
    QHash<CharProps, QTextCharFormat> m_formats;

    RtfGroupRecorder m_recorder;
    KeptKind m_keptKind = KeptKind::Plain;
    ShownPicture m_keptShown; // the picture a kept group shows, when it holds one
    std::optional<KeptPicture>
        m_pendingPicture; // a shape picture that may be followed by its alternative
    RtfModel::FileTables m_tables;
    // Once text, an object or a paragraph starts, kept groups stay in the text instead of going to
    // the preamble.
    bool m_bodyStarted = false;
    // Cleared when the text cap cut anything; run() returns it.
    bool m_complete = true;
    bool m_placeholderAdded = false;
    int m_footnoteMarks = 0;
    // Indexed by CharProps::field and GroupState::openField; entries are never removed.
    std::vector<Field> m_fields;
    RtfLists m_lists;
    // (\ls, \ilvl, \pn style) -> list. The document deletes a list when its last paragraph
    // leaves it, as when one paragraph is formatted twice (cells past the column bound).
    std::map<std::tuple<int, int, int>, QPointer<QTextList>> m_textLists;
    // The list style of the \pn group being read, applied to its outer group when that group
    // closes.
    int m_numbering = 0; // the \pn numbering being read
    // Hidden text waiting, all with m_hiddenProps; flushHidden stores it as one object.
    QString m_hidden;
    CharProps m_hiddenProps;
};

// Reads tokens until the end of input, the close of the document's group or the text cap, then
// finishes the document and stores its tables.
bool Parser::run()
{
    // One edit block for the whole load, so the document's layout is updated once.
    m_cursor.beginEditBlock();
    RtfToken::Kind previous = RtfToken::Kind::End;
    while (!m_stopped) {
        const RtfToken token = m_lexer.next();
        // Remembers the kind of the token just read, so that the next token knows whether it opens
        // a group.
        m_atGroupStart = std::exchange(previous, token.kind) == RtfToken::Kind::GroupOpen;
        // The recorder sees every token of a kept group, its closing brace included; add() is true
        // on that brace.
        const bool keptGroupEnds = m_recorder.isRecording() && m_recorder.add(token);
        // Inside a destination skipped past the depth bound only braces count, so the skip ends at
        // the right brace.
        if (skipsPastTheDepthBound(token.kind))
            continue;
        switch (token.kind) {
        case RtfToken::Kind::End:
            m_stopped = true;
            break;
        case RtfToken::Kind::GroupOpen:
            // Waiting bytes are decoded with the group's code page before the group state changes.
            flushBytes();
            m_skipCount = 0;
            openGroup();
            break;
        case RtfToken::Kind::GroupClose:
            flushBytes();
            m_skipCount = 0;
            // closeGroup returns false when the document's own group closes, which stops the read.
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
            // Hex bytes become text only in the text and in font names; codePage 0 lets addByte
            // use the current text code page.
            if (state().destination == Destination::Text
                || state().destination == Destination::FontTable)
                addByte(token.symbol, 0);
            break;
        case RtfToken::Kind::Symbol:
            // An escaped brace or backslash can be the second byte of a double-byte character.
            if (m_expectTrail
                && (token.symbol == '\\' || token.symbol == '{' || token.symbol == '}')) {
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
            // Past the depth bound, a word that would change the destination is undone.
            if (m_overflowDepth > 0)
                overflowWord(token);
            else
                word(token);
            break;
        case RtfToken::Kind::Binary:
            flushBytes();
            // Binary data (\binN) means something only as picture data.
            if (!skipsThisToken() && state().destination == Destination::Picture)
                pictureData(token.bytes, false);
            break;
        }
        // Handled after the switch, so that closeGroup has already finished the group's picture or
        // field before the group is stored.
        if (keptGroupEnds)
            keptGroupRead(m_recorder.take());
    }
    finishDocument();
    m_cursor.endEditBlock();
    // Set after the edit block, since the tables are a document property and not text.
    RtfModel::setFileTables(m_document, m_tables);
    return m_complete;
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
    // Only while a skip from the depth bound runs; braces and the end still pass so depth is
    // tracked.
    return m_overflowSkipFrom > 0 && kind != RtfToken::Kind::GroupOpen
        && kind != RtfToken::Kind::GroupClose && kind != RtfToken::Kind::End;
}

// Groups past the depth bound share their outer group's state, so a destination that starts in
// one is skipped to its closing brace instead of taking over the outer group.
void Parser::overflowWord(const RtfToken &token)
{
    // Example: at the depth bound, "{\fonttbl" would make the shared outer group a font table;
    // instead its state is restored and the group's content is skipped.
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
    // The stack holds the bottom entry plus the groups, so depth is bounded by MaxGroupDepth plus
    // one entries.
    if (m_groups.size() > RtfReader::MaxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    // The copy keeps formatting and destination but none of the outer group's pending marks.
    GroupState inner = state();
    inner.ignorableNext = false;
    inner.startsPicture = false;
    inner.startsField = false;
    inner.startsNumbering = false;
    if (!m_started) {
        inner.destination = Destination::Text;
        m_started = true;
    }
    m_groups.push_back(inner);
}

bool Parser::closeGroup()
{
    // A group past the bound only lowers the count; closing the group where a skip began ends the
    // skip.
    if (m_overflowDepth > 0) {
        if (m_overflowDepth == m_overflowSkipFrom)
            m_overflowSkipFrom = 0;
        --m_overflowDepth;
        return true;
    }
    // Stray closing braces before the document's group are ignored.
    if (m_groups.size() == 1)
        return true; // a "}" before any "{"
    // A font table whose last entry has no ";" still commits it.
    if (state().destination == Destination::FontTable)
        commitFont();
    if (state().startsPicture)
        finishPicture();
    if (state().startsField)
        endField(state().openField);
    // Two entries means the closing group is the document's own; it stays on the stack, which
    // finishDocument relies on.
    if (m_groups.size() == 2)
        return false; // the document's own group ends; what follows is not part of it
    // Read before the pop: the \pn group's numbering is given to the paragraph properties of the
    // group around it.
    const bool endsNumbering = state().startsNumbering;
    m_groups.pop_back();
    if (endsNumbering)
        state().para.numbering = m_numbering;
    return true;
}

void Parser::text(QByteArrayView bytes)
{
    // Text in any other destination, such as Kept or Skip, is dropped; the recorder already has it
    // when it is kept.
    const Destination destination = state().destination;
    if (destination != Destination::Text && destination != Destination::FontTable
        && destination != Destination::ColourTable && destination != Destination::Picture)
        return;
    if (destination == Destination::Picture) {
        pictureData(bytes, true);
        return;
    }
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The fast path is taken only when no fallback is being skipped and no trail byte is
        // awaited.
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
        // A byte after a lead byte is its trail whatever its value, and joins it in the lead
        // byte's code page.
        if (m_expectTrail && destination != Destination::ColourTable) {
            addByte(byte, m_bytesCodePage);
            continue;
        }
        // Raw bytes above ASCII use the code page the caller gave, or the text's when it gave 0;
        // colour tables drop them.
        if (b >= 0x80) {
            if (destination != Destination::ColourTable)
                addByte(byte, m_rawCodePage);
            continue;
        }
        flushBytes();
        if (destination == Destination::Text) {
            // Control characters such as raw line breaks are dropped, except tab.
            if (b >= 0x20 || b == '\t')
                appendChar(b);
        } else if (destination == Destination::FontTable) {
            // ";" ends a font entry; other characters below 0x20 are dropped and names are capped.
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
    // Escaped braces and backslash are literal; "~", "-" and "_" give a no-break space, a soft
    // hyphen and a non-breaking hyphen; other symbols are dropped.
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

// Looks a control word up and sends it by the group's destination. Ignorable words the reader does
// not handle itself start a kept group.
void Parser::word(const RtfToken &token)
{
    GroupState &group = state();
    // The mark is consumed by this word even when the word is then ignored.
    const bool ignorable = std::exchange(group.ignorableNext, false);
    if (group.destination == Destination::Skip)
        return;
    const auto &table = RtfControlWords::table();
    const auto found =
        table.find(std::string_view(token.bytes.data(), std::size_t(token.bytes.size())));
    // Checked before the lookup, so unknown words reach numberingWord too, which reads them by
    // their bytes.
    if (group.destination == Destination::Numbering) {
        numberingWord(token);
        return;
    }
    // The recorder captures the whole kept group; the reader only looks for \pict to find a
    // picture to show for it.
    if (group.destination == Destination::Kept) {
        if (found != table.end() && found->second.word == Word::Pict)
            startPicture(); // the picture a kept shape shows
        return;
    }
    // An unknown word after \* is kept as a whole group; without \* it is ignored and its group's
    // text is read.
    if (found == table.end()) {
        if (ignorable)
            keepGroup(token, true, KeptKind::Plain);
        return; // unknown control words are ignored
    }
    const Word word = found->second.word;
    // These ignorable destinations are read by the reader itself, so they are not kept whole by
    // this branch.
    if (ignorable && word != Word::Pict && word != Word::ShpPict && word != Word::NestedTableProps
        && word != Word::ShapeInstructions && word != Word::Numbering && word != Word::ListTable
        && word != Word::ListOverrideTable) {
        keepGroup(token, true,
                  word == Word::FieldInstruction ? KeptKind::FieldInstruction : KeptKind::Plain);
        return;
    }
    switch (group.destination) {
    case Destination::ShapeInstructions:
        shapeWord(word);
        break;
    case Destination::FontTable:
        fontTableWord(word, token.parameter);
        break;
    case Destination::ListTable:
    case Destination::ListOverrideTable:
        listTableWord(word, token.parameter, group.destination == Destination::ListOverrideTable);
        break;
    case Destination::ColourTable:
        colourTableWord(word, token.parameter);
        break;
    case Destination::Picture:
        pictureWord(word, token.parameter);
        break;
    default:
        // Only the Text destination reaches here, since Skip, Numbering and Kept returned earlier.
        documentWord(token, ignorable, word, found->second.character);
        break;
    }
}

void Parser::documentWord(const RtfToken &token, bool ignorable, Word word, char16_t character)
{
    const int parameter = token.parameter;
    const bool hasParameter = token.hasParameter;
    GroupState &group = state();
    CharProps &chars = group.chars;
    ParaProps &para = group.para;
    // A word without a parameter or with a nonzero one turns a toggle on; "\b0" turns it off.
    const bool on = !hasParameter || parameter != 0;
    // Clamped to plus or minus 22 inches before any use as a length.
    const int twips = qBound(-MaxTwips, parameter, MaxTwips);
    switch (word) {
    case Word::AnsiCpg:
        if (parameter > 0)
            m_codePage = parameter;
        break;
    case Word::Mac:
        m_codePage = 10000;
        break;
    case Word::Pc:
        m_codePage = 437;
        break;
    case Word::Pca:
        m_codePage = 850;
        break;
    case Word::Deff:
        m_defaultFont = parameter;
        m_tables.defaultFont = parameter;
        break;
    case Word::DefLang:
        // Also sets the current group's language, so text before any \lang gets the default.
        m_defaultLanguage = qMax(0, parameter);
        chars.language = m_defaultLanguage;
        break;
    case Word::Uc:
        group.unicodeSkip = qBound(0, parameter, MaxUnicodeSkip);
        break;
    case Word::U:
        unicodeCharacter(parameter);
        break;
    case Word::FontTable:
        // The font table is recorded whole and also read for its fonts.
        keepGroup(token, ignorable, KeptKind::FontTable);
        break;
    case Word::ColourTable:
        group.destination = Destination::ColourTable;
        break;
    case Word::Pict:
        // The picture group is recorded for writing back and read for showing.
        keepGroup(token, ignorable, KeptKind::Picture);
        startPicture();
        break;
    case Word::ShpPict:
        keepGroup(token, ignorable, KeptKind::ShapePicture);
        break;
    case Word::NonShpPict:
        keepGroup(token, ignorable, KeptKind::NonShapePicture);
        break;
    case Word::Shape:
        // A shape with a text box is read in place for its text; others are kept whole.
        if (!shapeHasText())
            keepGroup(token, ignorable, KeptKind::Shape);
        break;
    case Word::Object:
        keepGroup(token, ignorable, KeptKind::Shape);
        break;
    case Word::KeptGroup:
        keepGroup(token, ignorable, KeptKind::Plain);
        break;
    case Word::FieldInstruction:
        keepGroup(token, ignorable, KeptKind::FieldInstruction);
        break;
    case Word::Field:
        startField();
        break;
    case Word::FieldResult:
        // Text in the result group is tagged with the field, so its formats carry the instruction.
        chars.field = group.openField;
        break;
    case Word::FootnoteMark:
        // Footnote marks are numbered in order of appearance and always placed in the text, since
        // they have shown text.
        insertKept("\\chftn ", QString::number(++m_footnoteMarks));
        break;
    case Word::Hidden:
        chars.hidden = on;
        break;
    case Word::Super:
        chars.verticalAlignment = QTextCharFormat::AlignSuperScript;
        break;
    case Word::Sub:
        chars.verticalAlignment = QTextCharFormat::AlignSubScript;
        break;
    case Word::NoSuperSub:
        chars.verticalAlignment = QTextCharFormat::AlignNormal;
        break;
    case Word::ShapeInstructions:
        group.destination = Destination::ShapeInstructions;
        // Cleared for each shape, so only this shape's text box decides whether its result is
        // skipped.
        m_shapeTextShown = false;
        break;
    case Word::ShapeResult:
        // The result repeats the shape for readers that cannot read it; its text was shown.
        if (m_shapeTextShown)
            group.destination = Destination::Skip;
        break;
    case Word::F:
        chars.font = parameter;
        break;
    case Word::Par:
        endParagraph();
        break;
    case Word::Line:
        appendChar(QChar::LineSeparator);
        break;
    case Word::Tab:
        appendChar('\t');
        break;
    case Word::Character:
        appendChar(character);
        break;
    case Word::Pard:
        // Resets every paragraph property, table and list membership included.
        para = ParaProps {};
        break;
    case Word::InTable:
        para.inTable = true;
        break;
    case Word::ListTable:
        keepGroup(token, ignorable, KeptKind::Plain);
        group.destination = Destination::ListTable;
        break;
    case Word::ListOverrideTable:
        keepGroup(token, ignorable, KeptKind::Plain);
        group.destination = Destination::ListOverrideTable;
        break;
    case Word::ListOverride:
        para.listOverride = qMax(0, parameter);
        break;
    case Word::ListLevel:
        // List levels 0 to 8.
        para.listLevel = qBound(0, parameter, 8);
        break;
    case Word::Numbering:
        group.destination = Destination::Numbering;
        group.startsNumbering = true;
        // Decimal until a word in the \pn group gives another style.
        m_numbering = QTextListFormat::ListDecimal;
        break;
    case Word::TableNesting:
        // Table depth 0 to 64.
        para.nesting = qBound(0, parameter, 64);
        break;
    case Word::Cell:
        endCell(1);
        break;
    case Word::NestedCell:
        // A nested cell is at least at depth 2, or deeper when the builder already is.
        endCell(qMax(2, m_tableBuilder.depth()));
        break;
    case Word::Row:
        endRow(1);
        break;
    case Word::NestedRow:
        endRow(qMax(2, m_tableBuilder.depth()));
        break;
    case Word::RowDefinition:
        m_tableBuilder.startRowDefinition();
        break;
    case Word::CellRight:
        m_tableBuilder.cellRight(twips);
        break;
    case Word::CellBorder:
        m_tableBuilder.cellBorder();
        break;
    case Word::Discard:
        group.destination = Destination::Skip;
        break;
    case Word::Ql:
        para.alignment = Qt::AlignLeft;
        break;
    case Word::Qc:
        para.alignment = Qt::AlignHCenter;
        break;
    case Word::Qr:
        para.alignment = Qt::AlignRight;
        break;
    case Word::Qj:
        para.alignment = Qt::AlignJustify;
        break;
    case Word::Li:
        para.left = twips;
        break;
    case Word::Ri:
        para.right = twips;
        break;
    case Word::Fi:
        para.first = twips;
        break;
    case Word::Sb:
        para.before = qMax(0, twips);
        break;
    case Word::Sa:
        para.after = qMax(0, twips);
        break;
    case Word::Plain:
        // Resets character properties but keeps the field, so that plain result text stays in its
        // field.
        chars = CharProps {.field = chars.field};
        chars.language = m_defaultLanguage;
        break;
    case Word::B:
        chars.bold = on;
        break;
    case Word::I:
        chars.italic = on;
        break;
    case Word::Ul:
        chars.underline = on;
        break;
    case Word::UlNone:
        chars.underline = false;
        break;
    case Word::Strike:
        chars.strike = on;
        break;
    case Word::Fs:
        // A size of 0 or less gives the default of 12 pt; larger sizes are capped.
        chars.halfPoints = parameter > 0 ? qMin(parameter, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case Word::Cf:
        chars.foreground = parameter;
        break;
    case Word::Cb:
        chars.background = parameter;
        break;
    case Word::Lang:
        chars.language = qMax(0, parameter);
        break;
    default:
        break; // words of the tables and pictures mean nothing in text
    }
}

void Parser::shapeWord(Word word)
{
    // Of a shape's properties, only the text box text is read, as text.
    if (word == Word::ShapeText) {
        state().destination = Destination::Text;
        m_shapeTextShown = true;
    }
}

void Parser::fontTableWord(Word word, int parameter)
{
    switch (word) {
    case Word::F:
        // Each \f commits the entry before it, so entries separated by "\f" alone are not lost.
        commitFont();
        m_fontIndex = parameter;
        break;
    case Word::FCharset:
        // Whichever of \fcharset and a positive \cpg comes last sets the entry's code page.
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

void Parser::listTableWord(Word word, int parameter, bool overrides)
{
    switch (word) {
    case Word::List:
        m_lists.startList();
        break;
    case Word::ListLevelDefinition:
        m_lists.startLevel();
        break;
    case Word::LevelNumberFormat:
        m_lists.levelNumberFormat(parameter);
        break;
    case Word::ListId:
        // In the override table \listid names the list the override refers to; in the list table
        // it is the list's own id.
        if (overrides)
            m_lists.overrideListId(parameter);
        else
            m_lists.listId(parameter);
        break;
    case Word::ListOverride:
        if (overrides)
            m_lists.overrideNumber(parameter);
        break;
    default:
        break;
    }
}

void Parser::numberingWord(const RtfToken &token)
{
    // Only words that pnStyle maps to a nonzero style change the numbering.
    if (const QTextListFormat::Style style = RtfLists::pnStyle(token.bytes))
        m_numbering = style;
}

void Parser::colourTableWord(Word word, int parameter)
{
    // Components outside 0 to 255 are clamped.
    const int value = qBound(0, parameter, 255);
    switch (word) {
    case Word::Red:
        m_red = value;
        break;
    case Word::Green:
        m_green = value;
        break;
    case Word::Blue:
        m_blue = value;
        break;
    default:
        break;
    }
}

void Parser::pictureWord(Word word, int parameter)
{
    switch (word) {
    case Word::Pict:
        // A picture inside a picture is skipped.
        state().destination = Destination::Skip; // a picture inside a picture
        break;
    case Word::PngBlip:
        m_picture.format = "PNG";
        break;
    case Word::JpegBlip:
        m_picture.format = "JPEG";
        break;
    case Word::OtherBlip:
        m_picture.format = nullptr;
        break;
    // Metafiles are not decoded; only their size is used for a placeholder.
    case Word::Metafile:
        m_picture.format = nullptr;
        m_picture.metafile = true;
        break;
    case Word::PicW:
        m_picture.width = qMax(0, parameter);
        break;
    case Word::PicH:
        m_picture.height = qMax(0, parameter);
        break;
    case Word::PicWGoal:
        m_picture.goalWidth = qBound(0, parameter, MaxTwips);
        break;
    case Word::PicHGoal:
        m_picture.goalHeight = qBound(0, parameter, MaxTwips);
        break;
    case Word::PicScaleX:
        m_picture.scaleX = qBound(1, parameter, 1000);
        break;
    case Word::PicScaleY:
        m_picture.scaleY = qBound(1, parameter, 1000);
        break;
    default:
        break;
    }
}

void Parser::pictureData(QByteArrayView bytes, bool hex)
{
    Picture &picture = m_picture;
    // The room is the smaller of the per-picture cap and what is left of the total across
    // pictures.
    const qsizetype room =
        qMin(RtfReader::MaxPictureBytes, RtfReader::MaxAllPicturesBytes - m_allPictureBytes);
    // Binary data is taken whole or not at all.
    if (!hex) {
        if (picture.data.size() + bytes.size() > room)
            picture.tooLarge = true;
        else
            picture.data.append(bytes);
        return;
    }
    for (char c : bytes) {
        const int value = RtfLexer::hexValue(c);
        // Whitespace and other non-hex characters between digits are skipped.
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
    // A code page of 0 means the text's current code page.
    const int effective = codePage != 0 ? codePage : textCodePage();
    // Bytes of different code pages are never decoded together.
    if (!m_bytes.isEmpty() && effective != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = effective;
    m_bytes.append(byte);
    // True after a lead byte and false after the byte that follows it, so a trail byte that looks
    // like a lead byte does not start a new pair.
    m_expectTrail =
        !m_expectTrail && CodePages::isLeadByte(effective, static_cast<unsigned char>(byte));
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // UTF-8 is decoded by Qt; every other code page goes through CodePages.
    const QString decoded = m_bytesCodePage == Utf8 ? QString::fromUtf8(m_bytes)
                                                    : CodePages::decode(m_bytes, m_bytesCodePage);
    m_bytes.clear();
    m_expectTrail = false;
    for (QChar c : decoded) {
        // Control characters that decoding produces are dropped, except tab.
        if (c.unicode() >= 0x20 || c.unicode() == '\t') // no control characters in the text
            appendChar(c.unicode());
    }
}

int Parser::textCodePage() const
{
    // While a font entry is read, its name decodes in that entry's charset, else in the document's
    // code page.
    if (m_groups.back().destination == Destination::FontTable)
        return m_fontEntry.codePage != 0 ? m_fontEntry.codePage : m_codePage;
    const int index = m_groups.back().chars.font;
    // The group's font, or the default font, gives the code page; a font without one falls back to
    // the document's.
    const Font *f = font(index >= 0 ? index : m_defaultFont);
    return f && f->codePage != 0 ? f->codePage : m_codePage;
}

void Parser::appendChar(char16_t unit)
{
    // A high surrogate not followed by a low one becomes U+FFFD before this unit is handled.
    if (m_highSurrogate != 0 && !isLowSurrogate(unit)) {
        m_highSurrogate = 0;
        appendChar(QChar::ReplacementCharacter);
    }
    if (isHighSurrogate(unit)) {
        m_highSurrogate = unit;
        return;
    }
    // A low surrogate without a high one becomes U+FFFD.
    if (isLowSurrogate(unit) && m_highSurrogate == 0)
        unit = QChar::ReplacementCharacter;

    const Destination destination = state().destination;
    if (destination == Destination::FontTable) {
        if (m_fontEntry.name.size() < MaxFontNameChars)
            m_fontEntry.name.append(QChar(unit));
        // A surrogate pair in a font name is appended unit by unit, so nothing is left waiting.
        m_highSurrogate = 0;
        return;
    }
    if (destination != Destination::Text)
        return;
    // Reaching the cap stops the read and marks the text as cut.
    if (m_textChars >= RtfReader::MaxTextChars) {
        m_stopped = true;
        m_complete = false;
        return;
    }
    // A break waiting from the last \par is inserted before this character.
    startPendingParagraph();
    const CharProps &props = state().chars;
    QString *target = nullptr;
    // Visible text is inserted first to keep the order; hidden text of other properties becomes
    // its own object.
    if (props.hidden) {
        flushVisibleText();
        if (!m_hidden.isEmpty() && m_hiddenProps != props)
            flushHidden();
        m_hiddenProps = props;
        target = &m_hidden;
    } else {
        target = &runText();
    }
    // A surrogate pair is appended together and counts as one character.
    if (m_highSurrogate != 0)
        target->append(QChar(std::exchange(m_highSurrogate, 0)));
    target->append(QChar(unit));
    ++m_textChars;
}

// Most text is plain ASCII between control words, and is taken a run at a time.
void Parser::appendAscii(QByteArrayView run)
{
    // The per-character path is used while a surrogate waits, when the run would pass the cap or
    // when the text is hidden.
    if (m_highSurrogate != 0 || m_textChars + run.size() > RtfReader::MaxTextChars
        || state().chars.hidden) {
        for (char c : run)
            appendChar(static_cast<unsigned char>(c));
        return;
    }
    startPendingParagraph();
    // The run is ASCII, so Latin-1 gives the same characters.
    runText().append(QLatin1StringView(run));
    m_textChars += run.size();
}

// The run that text of the current character properties joins; other properties start a new one.
QString &Parser::runText()
{
    const CharProps &props = state().chars;
    // Waiting hidden text is inserted before new visible text to keep their order.
    if (m_pendingProps != props || !m_hidden.isEmpty()) {
        flushText();
        m_pendingProps = props;
    }
    if (props.field >= 0)
        m_fields[std::size_t(props.field)].hasResult = true;
    return m_pending;
}

// \uN is a signed 16-bit number; anything outside that range stands for no character.
void Parser::unicodeCharacter(int parameter)
{
    // The fallback is skipped even when the parameter gives no character.
    m_skipCount = state().unicodeSkip;
    if (parameter < -32768 || parameter > 65535)
        return;
    const auto unit = static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
    if (unit >= 0x20 || unit == '\t')
        appendChar(unit);
}

void Parser::flushText()
{
    flushVisibleText();
    flushHidden();
}

void Parser::flushVisibleText()
{
    if (m_pending.isEmpty())
        return;
    // Inserted with the cached format of the run's properties.
    m_cursor.insertText(m_pending, charFormat(m_pendingProps));
    m_pending.clear();
}

// Hidden text is kept whole under one object that shows nothing.
void Parser::flushHidden()
{
    if (m_hidden.isEmpty())
        return;
    // Hidden text shows as one object character of type KeptObject, with the text kept under
    // HiddenText; its characters were counted as they came.
    QTextCharFormat format = charFormat(m_hiddenProps);
    format.setObjectType(RtfModel::KeptObject);
    format.setProperty(RtfModel::HiddenText, std::exchange(m_hidden, QString()));
    m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

// The paragraph's mark takes the formats in force at \par; the break itself waits for
// more content, so a document's closing \par gives no empty paragraph after it.
void Parser::endParagraph()
{
    // A \par outside the text, as in a kept or skipped group, does nothing.
    if (state().destination != Destination::Text)
        return;
    // Past the cap the paragraph is dropped and the text marked cut, but reading goes on.
    if (m_textChars >= RtfReader::MaxTextChars) {
        m_complete = false;
        return;
    }
    // A break still waiting is inserted first, so "\par\par" gives an empty paragraph between
    // them.
    startPendingParagraph();
    flushText();
    formatParagraph();
    m_paragraphPending = true;
    // The paragraph end counts as one character.
    ++m_textChars;
}

// The formats in force at the paragraph's end, its list among them.
void Parser::formatParagraph()
{
    // Formats the block the cursor is in, with the paragraph and character properties in force.
    const ParaProps &para = state().para;
    m_cursor.setBlockFormat(blockFormat(para));
    m_cursor.setBlockCharFormat(charFormat(state().chars));
    // Only paragraphs with \ls or \pn numbering join lists.
    if (para.listOverride == 0 && para.numbering == 0)
        return;
    // An entry whose list the document deleted gives null, and a new list is made for the key.
    if (QTextList *list = paragraphList(para))
        list->add(m_cursor.block());
    else
        m_textLists[{para.listOverride, para.listLevel, para.numbering}] =
            m_cursor.createList(listFormat(para));
}

QTextListFormat Parser::listFormat(const ParaProps &para) const
{
    QTextListFormat format = m_lists.format(para.listOverride, para.listLevel);
    // An \ls list takes its format from RtfLists and records the override and level for the
    // writer; a \pn list takes only its style.
    if (para.listOverride > 0) {
        format.setProperty(RtfModel::ListOverride, para.listOverride);
        format.setProperty(RtfModel::ListLevel, para.listLevel);
    } else {
        format.setStyle(QTextListFormat::Style(para.numbering));
    }
    return format;
}

QTextList *Parser::paragraphList(const ParaProps &para)
{
    const auto found = m_textLists.find({para.listOverride, para.listLevel, para.numbering});
    return found == m_textLists.end() ? nullptr : found->second;
}

void Parser::startPendingParagraph()
{
    // Any content starts the body, and a waiting shape picture goes in before it.
    m_bodyStarted = true;
    flushPendingPicture();
    const int depth = state().para.tableDepth();
    // Entering or leaving a table inserts its own block, so a waiting break is not inserted as
    // well.
    if (m_tableBuilder.needsMove(depth)) {
        flushText();
        if (m_tableBuilder.enter(depth))
            m_paragraphPending = false; // the table itself breaks the paragraph
    }
    if (!std::exchange(m_paragraphPending, false))
        return;
    flushText();
    m_cursor.insertBlock();
}

// A cell's last paragraph ends with the cell, and takes the formats in force there.
void Parser::endCell(int depth)
{
    if (state().destination != Destination::Text)
        return;
    if (m_textChars >= RtfReader::MaxTextChars) {
        m_complete = false;
        return;
    }
    ParaProps &para = state().para;
    // A \cell marks its paragraph as in a table even without \intbl, at least at the cell's depth.
    para.inTable = true;
    para.nesting = qMax(para.nesting, depth);
    startPendingParagraph();
    flushText();
    formatParagraph();
    m_tableBuilder.endCell();
    ++m_textChars;
}

void Parser::endRow(int depth)
{
    if (state().destination != Destination::Text)
        return;
    // A row end is not counted against the text cap.
    flushPendingPicture();
    flushText();
    m_tableBuilder.endRow(depth);
}

void Parser::commitFont()
{
    // Needs an entry index; past MaxFonts only fonts already known can be replaced.
    if (m_fontIndex >= 0
        && (m_fonts.size() < RtfReader::MaxFonts || m_fonts.contains(m_fontIndex))) {
        m_fontEntry.name = m_fontEntry.name.trimmed();
        m_fonts.insert(m_fontIndex, m_fontEntry);
        m_tables.fontNames.insert(m_fontIndex, m_fontEntry.name);
        m_tables.fontCodePages.insert(m_fontIndex, m_fontEntry.codePage);
    }
    m_fontIndex = -1;
    m_fontEntry = Font {};
    // Cached formats hold font families and may now be out of date.
    m_formats.clear();
}

void Parser::commitColour()
{
    if (m_colours.size() < RtfReader::MaxColours) {
        // An entry with no components, such as the table's first ";", is "auto".
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colours.emplace_back(); // "auto": the default colour
        else
            m_colours.emplace_back(QColor(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue)));
        // The file tables keep "auto" as an invalid QColor.
        m_tables.colours.append(m_colours.back().value_or(QColor()));
    }
    m_red = m_green = m_blue = -1;
    // Cached formats hold colours resolved from the table, which may have changed.
    m_formats.clear();
}

void Parser::startPicture()
{
    // Each picture starts from default sizes and scale, with no data.
    m_picture = Picture {};
    state().destination = Destination::Picture;
    state().startsPicture = true;
}

// Of the pictures a kept group holds, the first one that can be shown is shown; with none,
// the first one's size is kept for a placeholder.
void Parser::finishPicture()
{
    Picture picture = std::exchange(m_picture, Picture {});
    ShownPicture shown;
    shown.found = true;
    // \picscalex and \picscaley are percentages.
    const auto scaled = [&picture](qreal width, qreal height) {
        return QSizeF(width * picture.scaleX / 100, height * picture.scaleY / 100);
    };
    // Goal sizes are in twips: \picwgoal1440 gives 96 px, and a scale of 50 gives 48.
    const auto goal = [&](QSizeF natural) {
        return scaled(
            picture.goalWidth > 0 ? qreal(picture.goalWidth) / TwipsPerPixel : natural.width(),
            picture.goalHeight > 0 ? qreal(picture.goalHeight) / TwipsPerPixel : natural.height());
    };
    // Example: a metafile's \picw2540 is 96 px.
    const qreal unit = picture.metafile ? 96.0 / 2540 : 1.0; // hundredths of a millimetre to pixels
    const auto natural = [&](int value) {
        // A missing size gives a 32 px side, and large ones are capped.
        return value > 0 ? qMin(value * unit, qreal(MaxTwips)) : DefaultPictureSide;
    };
    shown.size = goal(QSizeF(natural(picture.width), natural(picture.height)));

    if (picture.format && !picture.tooLarge && !picture.data.isEmpty()) {
        QBuffer buffer(&picture.data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, picture.format);
        // The header's size is checked against the pixel caps before any decoding.
        const QSize size = reader.size();
        const qint64 pixels = qint64(size.width()) * size.height();
        if (!size.isEmpty() && pixels <= MaxPicturePixels
            && m_allPicturePixels + pixels <= MaxAllPicturesPixels) {
            // The bytes count against the total once decoding is tried, even if it fails.
            m_allPictureBytes += picture.data.size();
            shown.image = reader.read();
            if (!shown.image.isNull()) {
                m_allPicturePixels += pixels;
                shown.size = goal(shown.image.size());
            }
        }
    }
    // The first picture in the kept group is kept, unless a later one can be shown and it cannot.
    if (!m_keptShown.found || (m_keptShown.image.isNull() && !shown.image.isNull()))
        m_keptShown = shown;
}

// A shape with a text box is read for its text; other shapes are kept whole.
bool Parser::shapeHasText() const
{
    // A shape inside a kept group is part of that group and is never read for text.
    if (m_recorder.isRecording())
        return false;
    // Scans a copy of the rest of the input without consuming it; depth 1 is the shape's own
    // group.
    RtfLexer scan(m_lexer.remaining());
    int depth = 1;
    for (RtfToken token = scan.next(); token.kind != RtfToken::Kind::End; token = scan.next()) {
        if (token.kind == RtfToken::Kind::GroupOpen)
            ++depth;
        else if (token.kind == RtfToken::Kind::GroupClose && --depth == 0)
            return false;
        else if (token.kind == RtfToken::Kind::Word && token.bytes == "shptxt")
            return true;
    }
    return false;
}

void Parser::keepGroup(const RtfToken &token, bool ignorable, KeptKind kind)
{
    GroupState &group = state();
    // A font table is still read while it is recorded; other kept groups only collect their
    // pictures.
    group.destination = kind == KeptKind::FontTable ? Destination::FontTable : Destination::Kept;
    // Inside a group already being recorded, a nested kept group is skipped and left to the outer
    // recording.
    if (m_recorder.isRecording()) {
        // Part of the group being kept already; only the font table is still read.
        if (kind != KeptKind::FontTable)
            group.destination = Destination::Skip;
        return;
    }
    // Recording starts with this word; the flag tells the recorder the input came from a QString
    // as UTF-8.
    m_recorder.start(ignorable, token, m_rawCodePage == Utf8);
    m_keptKind = kind;
    m_keptShown = {};
}

void Parser::keptGroupRead(QByteArray rtf)
{
    const ShownPicture shown = std::exchange(m_keptShown, ShownPicture {});
    switch (m_keptKind) {
    case KeptKind::FontTable:
        m_tables.fontTable = rtf;
        break;
    case KeptKind::Picture:
    case KeptKind::Shape:
        // A picture or shape with a picture shows it, or a placeholder; without one it becomes an
        // invisible object.
        if (shown.found)
            insertPicture({rtf, shown});
        else
            insertKept(rtf);
        break;
    case KeptKind::ShapePicture:
        // An earlier shape picture with no alternative after it is placed first.
        flushPendingPicture();
        m_pendingPicture = KeptPicture {rtf, shown};
        break;
    case KeptKind::NonShapePicture:
        // The alternative for readers without shapes belongs to the shape picture before it.
        if (!m_pendingPicture) {
            insertKept(rtf);
            break;
        }
        // Both groups are written back from the one object.
        m_pendingPicture->rtf += rtf;
        if (!m_pendingPicture->shown.found
            || (m_pendingPicture->shown.image.isNull() && !shown.image.isNull()))
            m_pendingPicture->shown = shown;
        flushPendingPicture();
        break;
    case KeptKind::FieldInstruction:
        fieldInstructionRead(rtf);
        break;
    case KeptKind::Plain:
        insertKept(rtf);
        break;
    }
}

// Groups before the text (style sheet, list tables, information) go back before the text;
// later ones stay at their place as objects that show nothing.
void Parser::insertKept(const QByteArray &rtf, const QString &shown)
{
    // Only groups before any body content and with nothing to show go to the preamble.
    if (!m_bodyStarted && shown.isEmpty()) {
        m_tables.preamble.append(rtf);
        return;
    }
    startPendingParagraph();
    flushText();
    QTextCharFormat format = charFormat(state().chars);
    format.setObjectType(RtfModel::KeptObject);
    format.setProperty(RtfModel::KeptRtf, rtf);
    if (!shown.isEmpty())
        format.setProperty(RtfModel::ShownText, shown);
    m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    // The object counts as one character.
    ++m_textChars;
}

void Parser::flushPendingPicture()
{
    if (!m_pendingPicture)
        return;
    // Cleared before inserting, since insertPicture's startPendingParagraph calls this again.
    const KeptPicture picture = *std::exchange(m_pendingPicture, std::nullopt);
    if (picture.shown.found)
        insertPicture(picture);
    else
        insertKept(picture.rtf);
}

void Parser::insertPicture(const KeptPicture &picture)
{
    startPendingParagraph();
    flushText();
    QTextImageFormat format;
    if (picture.shown.image.isNull()) {
        format.setName(placeholderName());
    } else {
        // Each decoded picture gets its own numbered resource name.
        const QString name = QStringLiteral("rtfpicture:%1").arg(++m_pictureCount);
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), picture.shown.image);
        format.setName(name);
    }
    // The shown size comes from the goal size, not the image's pixels.
    format.setWidth(picture.shown.size.width());
    format.setHeight(picture.shown.size.height());
    // The writer gives back the picture's groups as read.
    format.setProperty(RtfModel::KeptRtf, picture.rtf);
    m_cursor.insertImage(format);
    ++m_textChars;
}

// A picture of a kind that cannot be shown is a grey frame at the picture's size.
QString Parser::placeholderName()
{
    const QString name = QStringLiteral("rtfpicture:placeholder");
    // The placeholder resource is drawn and added once, and stretched to each picture's size by
    // the format.
    if (!std::exchange(m_placeholderAdded, true)) {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor(0xe8, 0xe8, 0xe8));
        QPainter painter(&image);
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawRect(0, 0, 31, 31);
        painter.end();
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    return name;
}

void Parser::startField()
{
    GroupState &group = state();
    group.startsField = true;
    // The field's index in m_fields, which the group and the field's inner groups share.
    group.openField = int(m_fields.size());
    m_fields.emplace_back();
}

// A field with no result text is kept as an object, so its instruction is not lost.
void Parser::endField(int index)
{
    const Field &field = m_fields[std::size_t(index)];
    // Hidden result text does not set hasResult, so such a field is kept as an object as well.
    if (!field.hasResult && !field.instruction.isEmpty())
        insertKept("{\\field " + field.instruction + "}");
}

void Parser::fieldInstructionRead(const QByteArray &rtf)
{
    const int index = state().openField;
    // An instruction with no open field, or a second one in the same field, is kept as a plain
    // object.
    if (index < 0 || !m_fields[std::size_t(index)].instruction.isEmpty()) {
        insertKept(rtf);
        return;
    }
    Field &field = m_fields[std::size_t(index)];
    field.instruction = rtf;
    // Stored now so that charFormat can make result text a link.
    field.link = RtfModel::hyperlinkTarget(rtf);
}

void Parser::finishDocument()
{
    // Bytes left at the end of input are still decoded.
    flushBytes();
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        appendChar(QChar::ReplacementCharacter);
    }
    // A kept group whose closing brace never came is still stored.
    if (m_recorder.isRecording())
        keptGroupRead(m_recorder.take());
    flushPendingPicture();
    flushText();
    // A table left open is closed, and the break it makes replaces any waiting one.
    if (m_tableBuilder.depth() > 0) {
        m_tableBuilder.enter(0);
        m_paragraphPending = false;
    }
    // The last paragraph is formatted unless a \par already did so; m_groups.size() > 1 means the
    // document's group was opened.
    if (!m_paragraphPending && m_groups.size() > 1)
        formatParagraph();
}

const Font *Parser::font(int index) const
{
    const auto found = m_fonts.constFind(index);
    // The pointer is into m_fonts and holds only until the hash changes.
    return found == m_fonts.cend() ? nullptr : &found.value();
}

QTextCharFormat Parser::charFormat(const CharProps &props)
{
    // Cached formats are reused; commitFont and commitColour clear the cache when what formats
    // depend on changes.
    const auto cached = m_formats.constFind(props);
    if (cached != m_formats.cend())
        return *cached;
    QTextCharFormat format;
    const Font *f = font(props.font >= 0 ? props.font : m_defaultFont);
    if (f && !f->name.isEmpty())
        format.setFontFamilies({f->name});
    // Example: \fs24 gives 12 pt.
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
    if (props.verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(props.verticalAlignment));
    if (props.field >= 0) {
        const Field &field = m_fields[std::size_t(props.field)];
        format.setProperty(RtfModel::FieldInstruction, field.instruction);
        // Stored as index + 1, so the first field has id 1.
        format.setProperty(RtfModel::FieldId, props.field + 1);
        // Only HYPERLINK fields make their result an anchor.
        if (!field.link.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(field.link);
        }
    }
    if (m_formats.size() >= MaxCachedFormats)
        m_formats.clear();
    m_formats.insert(props, format);
    return format;
}

QTextBlockFormat Parser::blockFormat(const ParaProps &props) const
{
    QTextBlockFormat format;
    // Only values that differ from the defaults are set; lengths go from twips to pixels, as
    // \li720 to 48.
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

bool readInto(QByteArrayView rtf, QTextDocument &document, int rawHighBytesCodePage)
{
    const bool undo = document.isUndoRedoEnabled();
    // Undo is off while loading, so the load is not an undo step; the earlier setting is put back
    // afterwards.
    document.setUndoRedoEnabled(false);
    document.clear();
    const bool complete = Parser(rtf, document, rawHighBytesCodePage).run();
    document.setUndoRedoEnabled(undo);
    return complete;
}

} // namespace

bool RtfReader::isRtf(const QByteArray &data)
{
    // Only the prefix is checked.
    return data.startsWith("{\\rtf");
}

bool RtfReader::isRtf(const QString &text)
{
    return text.startsWith(QLatin1StringView("{\\rtf"));
}

bool RtfReader::read(const QByteArray &rtf, QTextDocument &document)
{
    return readInto(rtf, document, 0);
}

bool RtfReader::read(const QString &rtf, QTextDocument &document)
{
    // Raw characters beyond ASCII were UTF-8 in the string, so they decode as UTF-8; \'hh bytes
    // still use the text's code page.
    return readInto(rtf.toUtf8(), document, Utf8);
}
