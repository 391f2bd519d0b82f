#pragma once

#include <string_view>
#include <unordered_map>

/// The control words the RTF reader acts on; any other word is ignored.
namespace RtfControlWords {

enum class Word {
    AnsiCpg, Mac, Pc, Pca, Deff, DefLang, Uc, U,
    FontTable, ColourTable, Pict, ShpPict, SkipGroup, ShapeInstructions, ShapeText, ShapeResult,
    F, FCharset, Cpg, Red, Green, Blue,
    Par, Line, Tab, Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa,
    Plain, B, I, Ul, UlNone, Strike, Fs, Cf, Cb, Lang,
    Character,
    PngBlip, JpegBlip, OtherBlip, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
};

struct Entry
{
    Word word;
    char16_t character = 0;  // for Word::Character: the character the word stands for
};

const std::unordered_map<std::string_view, Entry> &table();

} // namespace RtfControlWords
