// The game's expected output, spelled independently of the program: every text from its
// Shift_JIS bytes written as hex, and the board from a picture of its 5 x 8 squares. The one
// spelling of those bytes for every test, the dialogue checker and the fuzzer: it needs no
// GoogleTest (the comparers are in same_output.h). A malformed test literal throws.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace expected {

// "81 40 2D" -> the three bytes 81 40 2D. Blanks between the pairs are for reading only.
inline std::string Hex(std::string_view pairs) {
  auto nibble = [](char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    throw std::invalid_argument("not a hex digit in a test literal: " + std::string(1, ch));
  };
  std::string bytes;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] == ' ') continue;
    if (i + 1 == pairs.size()) throw std::invalid_argument("half a byte in a test literal");
    bytes += static_cast<char>(nibble(pairs[i]) * 16 + nibble(pairs[i + 1]));
    ++i;
  }
  return bytes;
}

inline std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

inline const std::string LineEnd = "\r\n";

// ---- The board -----------------------------------------------------------------------------

inline const std::string IdeographicSpace = Hex("81 40");
inline const std::string BlackStone = Hex("81 9C");
inline const std::string WhiteStone = Hex("81 9B");
inline const std::string MiddleDot = Hex("81 45");
inline const std::string VerticalBar = Hex("84 A0");

inline std::string Caption() {
  std::string line = Repeat(IdeographicSpace, 3);
  for (char k = '1'; k <= '8'; ++k) line += std::string("-") + k + "  ";
  return line + LineEnd;
}

// Two ideographic spaces, the left end, seven times "─" and a junction, "─" and the right
// end.
inline std::string FrameLine(std::string_view left, std::string_view junction,
                             std::string_view right) {
  return Repeat(IdeographicSpace, 2) + Hex(left) + Repeat(Hex("84 9F") + Hex(junction), 7) +
         Hex("84 9F") + Hex(right) + LineEnd;
}
inline std::string TopFrame() {
  return FrameLine("84 A1", "84 A6", "84 A2");
}
inline std::string Separator() {
  return FrameLine("84 A5", "84 A9", "84 A7");
}
inline std::string BottomFrame() {
  return FrameLine("84 A4", "84 A8", "84 A3");
}

// The playable squares, one string of eight characters per row from row 1 down:
// '.' empty, 'B' a black stone, 'W' a white stone, 'x' blocked.
using Picture = std::array<std::string_view, 5>;

inline std::string Glyph(char square) {
  switch (square) {
    case '.': return IdeographicSpace;
    case 'B': return BlackStone;
    case 'W': return WhiteStone;
    case 'x': return MiddleDot;
  }
  throw std::invalid_argument("not a square in a test picture: " + std::string(1, square));
}

inline std::string Board(const Picture& rows) {
  std::string out = Caption() + TopFrame();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() != 8) throw std::invalid_argument("a row of a test picture not 8 long");
    out += std::string("  ") + static_cast<char>('1' + r) + "-" + VerticalBar;
    for (char square : rows[r]) out += Glyph(square) + VerticalBar;
    out += LineEnd;
    out += r < 4 ? Separator() : BottomFrame();
  }
  return out;
}

inline const Picture EmptyBoard = {"........", "........", "........", "........", "........"};

// The board after each move of the game 23, 45, 11, 58.
inline const std::array<Picture, 4> SamplePictures = {{
    {"..x.....", ".xBx....", "..x.....", "........", "........"},
    {"..x.....", ".xBx....", "..x.x...", "...xWx..", "....x..."},
    {"Bxx.....", "xxBx....", "..x.x...", "...xWx..", "....x..."},
    {"Bxx.....", "xxBx....", "..x.x...", "...xWx.x", "....x.xW"},
}};

// ---- The dialogue --------------------------------------------------------------------------

// " 1手目：●の番です" and a line end; Black makes the odd moves.
inline std::string Turn(int move) {
  return std::string(" ") + static_cast<char>('0' + move) + Hex("8E E8 96 DA 81 46") +
         (move % 2 == 1 ? BlackStone : WhiteStone) + Hex("82 CC 94 D4 82 C5 82 B7") + LineEnd;
}

// "どこに置きますか [11～58] ? "
inline const std::string MovePrompt =
    Hex("82 C7 82 B1 82 C9 92 75 82 AB 82 DC 82 B7 82 A9 20 5B 31 31 81 60 35 38 5D 20 3F 20");
// "そこには置けません" and a line end
inline const std::string Refusal =
    Hex("82 BB 82 B1 82 C9 82 CD 92 75 82 AF 82 DC 82 B9 82 F1") + LineEnd;
// "終了しますか [y(Yes) / y以外(No)] ? "
inline const std::string FinishPrompt =
    Hex("8F 49 97 B9 82 B5 82 DC 82 B7 82 A9") + " [y(Yes) / y" + Hex("88 C8 8A 4F") + "(No)] ? ";

// The output of the game 23, 45, 11, 58 without refusals, up to the prompt of move `move`.
inline std::string SampleGameUpToPrompt(int move) {
  std::string out = Board(EmptyBoard);
  for (int m = 1; m < move; ++m) {
    out += Turn(m) + MovePrompt + Board(SamplePictures[static_cast<std::size_t>(m - 1)]);
  }
  return out + Turn(move) + MovePrompt;
}

// The whole output of that game, up to the finish prompt.
inline std::string SampleGame() {
  return SampleGameUpToPrompt(4) + Board(SamplePictures[3]) + FinishPrompt;
}

// ---- The unhandled-error report ------------------------------------------------------------

inline const std::string MessageFileNotFound =  // "ファイルが見つかりません"
    Hex("83 74 83 40 83 43 83 8B 82 AA 8C A9 82 C2 82 A9 82 E8 82 DC 82 B9 82 F1");
inline const std::string MessageInvalidFileName =  // "不正なファイル名です"
    Hex("95 73 90 B3 82 C8 83 74 83 40 83 43 83 8B 96 BC 82 C5 82 B7");
inline const std::string MessageTooManyOpenFiles =  // "オープンしたファイルが多すぎます"
    Hex("83 49 81 5B 83 76 83 93 82 B5 82 BD 83 74 83 40 83 43 83 8B 82 AA 91 BD 82 B7 82 AC 82 DC "
        "82 B7");
inline const std::string MessageAccessDenied =  // "ファイルへのアクセスが拒否されました"
    Hex("83 74 83 40 83 43 83 8B 82 D6 82 CC 83 41 83 4E 83 5A 83 58 82 AA 8B 91 94 DB 82 B3 82 EA "
        "82 DC 82 B5 82 BD");
inline const std::string MessageReadPastEnd =  // "ファイルの末尾以降を読み込みました"
    Hex("83 74 83 40 83 43 83 8B 82 CC 96 96 94 F6 88 C8 8D 7E 82 F0 93 C7 82 DD 8D 9E 82 DD 82 DC "
        "82 B5 82 BD");
inline const std::string MessageDiskFull =  // "ディスクがいっぱいです"
    Hex("83 66 83 42 83 58 83 4E 82 AA 82 A2 82 C1 82 CF 82 A2 82 C5 82 B7");
inline const std::string MessageNotANumber =  // "入力値が数値ではありません"
    Hex("93 FC 97 CD 92 6C 82 AA 90 94 92 6C 82 C5 82 CD 82 A0 82 E8 82 DC 82 B9 82 F1");
inline const std::string MessageOutOfMemory =  // "メモリが足りません"
    Hex("83 81 83 82 83 8A 82 AA 91 AB 82 E8 82 DC 82 B9 82 F1");

// The status that stands for the out-of-memory message, which has no number.
inline constexpr int OutOfMemoryStatus = -1;

// Every message of the table, by the status it stands for.
struct ListedMessage {
  int status;
  const std::string& bytes;
};
inline const std::array<ListedMessage, 8> ListedMessages = {{
    {2, MessageFileNotFound},
    {3, MessageInvalidFileName},
    {4, MessageTooManyOpenFiles},
    {5, MessageAccessDenied},
    {100, MessageReadPastEnd},
    {101, MessageDiskFull},
    {106, MessageNotANumber},
    {OutOfMemoryStatus, MessageOutOfMemory},
}};

// "I/O エラー (" n ")" for any other status.
inline const std::string IoErrorOpen = "I/O " + Hex("83 47 83 89 81 5B") + " (";
inline std::string IoErrorMessage(long status) {
  return IoErrorOpen + std::to_string(status) + ")";
}

// The report's fixed parts: "がモジュール ", " の ", " で発生しました。".
inline const std::string ReportModule = Hex("82 AA 83 82 83 57 83 85 81 5B 83 8B 20");
inline const std::string ReportAt = Hex("20 82 CC 20");
inline const std::string ReportOccurred = Hex("20 82 C5 94 AD 90 B6 82 B5 82 DC 82 B5 82 BD 81 42");

// Stands for one upper-case hex digit of the report's address, which differs per build.
inline constexpr char AnyHexDigit = '#';
inline const std::string AnyAddress(8, AnyHexDigit);

// "<kind>がモジュール <module> の <address> で発生しました。" LF "<message>." CR LF
inline std::string Report(std::string_view kind, std::string_view module,
                          const std::string& message, const std::string& address = AnyAddress) {
  return std::string(kind) + ReportModule + std::string(module) + ReportAt + address +
         ReportOccurred + "\n" + message + "." + LineEnd;
}

// ---- Comparing -----------------------------------------------------------------------------

// Bytes as C escapes, for failure messages.
inline std::string Escaped(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : bytes) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += ch;
    } else {
      out += "\\x";
      out += Digits[byte >> 4];
      out += Digits[byte & 15];
    }
  }
  return out;
}
}  // namespace expected
