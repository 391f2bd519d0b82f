#pragma once

#include <string_view>
#include <unordered_map>

/// The control words the RTF reader acts on; any other word is ignored.
namespace RtfControlWords {

enum class Word {
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Deff,
    DefLang,
    Uc,
    U,
    FontTable,
    ColourTable,
    Pict,
    ShpPict,
    KeptGroup, // a group not shown, kept as read and written back at its place
    ShapeInstructions,
    ShapeText,
    ShapeResult,
    F,
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    Par,
    Line,
    Tab,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Plain,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Fs,
    Cf,
    Cb,
    Lang,
    Character,
    PngBlip,
    JpegBlip,
    OtherBlip,
    Metafile,
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    InTable,
    TableNesting,
    Cell,
    NestedCell,
    Row,
    NestedRow,
    NestedTableProps,
    RowDefinition,
    CellRight,
    CellBorder,
    Discard,
    NonShpPict,
    Shape,
    Object,
    ListTable,
    ListOverrideTable,
    List,
    ListLevelDefinition,
    LevelNumberFormat,
    ListId,
    ListOverride,
    ListLevel,
    Numbering,
    Field,
    FieldInstruction,
    FieldResult,
    FootnoteMark,
    Hidden,
    Super,
    Sub,
    NoSuperSub,
};

struct Entry
{
    Word word;
    char16_t character = 0; // for Word::Character: the character the word stands for
};

const std::unordered_map<std::string_view, Entry> &table();

} // namespace RtfControlWords
