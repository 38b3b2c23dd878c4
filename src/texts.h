// Every text the program shows, as the exact Shift_JIS (code page 932) bytes it writes.
// The readable text stands in the comment above each literal. Adjacent literals are split
// after a hex escape wherever a hex digit follows, so that the escape ends where it should.
#pragma once

#include <string_view>

namespace texts {

// ---- The board -----------------------------------------------------------------------------

// Cell glyphs, indexed by cell code.
// "　" (ideographic space): an empty square
inline constexpr std::string_view GlyphEmpty = "\x81\x40";
// "●": a stone of the player who moves first
inline constexpr std::string_view GlyphBlack = "\x81\x9C";
// "○": a stone of the other player
inline constexpr std::string_view GlyphWhite = "\x81\x9B";
// "・": a frame cell or a square next to a stone
inline constexpr std::string_view GlyphBlocked = "\x81\x45";

// "　　　-1  -2  -3  -4  -5  -6  -7  -8  "
inline constexpr std::string_view Caption =
    "\x81\x40\x81\x40\x81\x40"
    "-1  -2  -3  -4  -5  -6  -7  -8  ";
// "　　┌─┬─┬─┬─┬─┬─┬─┬─┐"
inline constexpr std::string_view TopFrame =
    "\x81\x40\x81\x40\x84\xA1"
    "\x84\x9F\x84\xA6\x84\x9F\x84\xA6\x84\x9F\x84\xA6\x84\x9F\x84\xA6"
    "\x84\x9F\x84\xA6\x84\x9F\x84\xA6\x84\x9F\x84\xA6\x84\x9F\x84\xA2";
// "　　├─┼─┼─┼─┼─┼─┼─┼─┤"
inline constexpr std::string_view Separator =
    "\x81\x40\x81\x40\x84\xA5"
    "\x84\x9F\x84\xA9\x84\x9F\x84\xA9\x84\x9F\x84\xA9\x84\x9F\x84\xA9"
    "\x84\x9F\x84\xA9\x84\x9F\x84\xA9\x84\x9F\x84\xA9\x84\x9F\x84\xA7";
// "　　└─┴─┴─┴─┴─┴─┴─┴─┘"
inline constexpr std::string_view BottomFrame =
    "\x81\x40\x81\x40\x84\xA4"
    "\x84\x9F\x84\xA8\x84\x9F\x84\xA8\x84\x9F\x84\xA8\x84\x9F\x84\xA8"
    "\x84\x9F\x84\xA8\x84\x9F\x84\xA8\x84\x9F\x84\xA8\x84\x9F\x84\xA3";
// "-│": between a row label and the left border
inline constexpr std::string_view RowLabelBar = "-\x84\xA0";
// "│": after every cell
inline constexpr std::string_view Bar = "\x84\xA0";
// "─": the filler after a frame character whose line goes on to its right, on a Shift_JIS
// terminal said to draw it one column wide
inline constexpr std::string_view FillerLine = "\x84\x9F";

// ---- The dialogue --------------------------------------------------------------------------

// "手目：" after the move number
inline constexpr std::string_view MoveNumberSuffix = "\x8E\xE8\x96\xDA\x81\x46";
// "の番です" after the player's glyph
inline constexpr std::string_view TurnSuffix = "\x82\xCC\x94\xD4\x82\xC5\x82\xB7";
// "どこに置きますか [11～58] ? "
inline constexpr std::string_view MovePrompt =
    "\x82\xC7\x82\xB1\x82\xC9\x92\x75\x82\xAB\x82\xDC\x82\xB7\x82\xA9 [11\x81\x60"
    "58] ? ";
// "そこには置けません"
inline constexpr std::string_view Refusal =
    "\x82\xBB\x82\xB1\x82\xC9\x82\xCD\x92\x75\x82\xAF\x82\xDC\x82\xB9\x82\xF1";
// "終了しますか [y(Yes) / y以外(No)] ? "
inline constexpr std::string_view FinishPrompt =
    "\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9 [y(Yes) / y\x88\xC8\x8A\x4F(No)] ? ";

// ---- The unhandled-error report ------------------------------------------------------------

// "がモジュール " after the error's kind
inline constexpr std::string_view ReportModule =
    "\x82\xAA\x83\x82\x83\x57\x83\x85\x81\x5B\x83\x8B ";
// " の " after the program's file name
inline constexpr std::string_view ReportAt = " \x82\xCC ";
// " で発生しました。" after the address
inline constexpr std::string_view ReportOccurred =
    " \x82\xC5\x94\xAD\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";

// Messages of the I/O status table.
// "ファイルが見つかりません" (2)
inline constexpr std::string_view FileNotFound =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9"
    "\x82\xF1";
// "不正なファイル名です" (3)
inline constexpr std::string_view InvalidFileName =
    "\x95\x73\x90\xB3\x82\xC8\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xC5\x82\xB7";
// "オープンしたファイルが多すぎます" (4)
inline constexpr std::string_view TooManyOpenFiles =
    "\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xB5\x82\xBD\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA"
    "\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7";
// "ファイルへのアクセスが拒否されました" (5)
inline constexpr std::string_view AccessDenied =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xD6\x82\xCC\x83\x41\x83\x4E\x83\x5A\x83\x58\x82\xAA"
    "\x8B\x91\x94\xDB\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD";
// "ファイルの末尾以降を読み込みました" (100)
inline constexpr std::string_view ReadPastEnd =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x96\x96\x94\xF6\x88\xC8\x8D\x7E\x82\xF0\x93\xC7"
    "\x82\xDD\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD";
// "ディスクがいっぱいです" (101)
inline constexpr std::string_view DiskFull =
    "\x83\x66\x83\x42\x83\x58\x83\x4E\x82\xAA\x82\xA2\x82\xC1\x82\xCF\x82\xA2\x82\xC5\x82\xB7";
// "入力値が数値ではありません" (106)
inline constexpr std::string_view NotANumber =
    "\x93\xFC\x97\xCD\x92\x6C\x82\xAA\x90\x94\x92\x6C\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC"
    "\x82\xB9\x82\xF1";
// "I/O エラー (" and ")" around any other status number
inline constexpr std::string_view IoErrorOpen = "I/O \x83\x47\x83\x89\x81\x5B (";
inline constexpr std::string_view IoErrorClose = ")";
// "メモリが足りません"
inline constexpr std::string_view OutOfMemory =
    "\x83\x81\x83\x82\x83\x8A\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

// ---- After the report, in a console window of the program's own ---------------------------

// "何かキーを押すと閉じます。": the window closes with the program, so it waits for a key
inline constexpr std::string_view PressAnyKey =
    "\x89\xBD\x82\xA9\x83\x4C\x81\x5B\x82\xF0\x89\x9F\x82\xB7\x82\xC6\x95\xC2\x82\xB6"
    "\x82\xDC\x82\xB7\x81\x42";

}  // namespace texts
