// Shift_JIS text on its way to a terminal that does not decode Shift_JIS: the text is cut
// into whole characters, each converted on its own by the platform, and a character that
// the terminal shows narrower than a Shift_JIS console would is widened with a filler, so
// that the board's columns still line up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Text is converted in pieces of at most this many bytes (the hand-overs of the output
// buffer are cut to this size).
inline constexpr std::size_t MaxPiece = 128;

// One byte is a character of its own unless it leads a two-byte character.
bool IsLeadByte(std::uint8_t byte);
bool IsTrailByte(std::uint8_t byte);

// Cuts text that arrives in pieces (the hand-overs of the output buffer) into whole
// characters. A lead byte at the end of a piece waits for its trail byte in the next one,
// so that no character is ever broken in two. A lead byte followed by a byte that cannot
// trail it is a character of its own, and the next byte starts afresh.
class ShiftJisSplitter {
 public:
  // Calls each(bytes, size) for every whole character of the piece, size 1 or 2.
  template <typename Each>
  void Split(const std::uint8_t* data, std::size_t size, Each&& each) {
    for (std::size_t i = 0; i < size; ++i) {
      // Not named "byte": <windows.h> declares a type of that name.
      std::uint8_t next = data[i];
      if (holding_) {
        holding_ = false;
        if (IsTrailByte(next)) {
          const std::uint8_t pair[2] = {lead_, next};
          each(pair, std::size_t{2});
          continue;
        }
        each(&lead_, std::size_t{1});
      }
      if (IsLeadByte(next)) {
        lead_ = next;
        holding_ = true;
      } else {
        each(&data[i], std::size_t{1});
      }
    }
  }

  // The text has ended: a lead byte still waiting is handed out alone.
  template <typename Each>
  void Finish(Each&& each) {
    if (!holding_) return;
    holding_ = false;
    each(&lead_, std::size_t{1});
  }

 private:
  std::uint8_t lead_ = 0;
  bool holding_ = false;
};

// No filler is needed.
inline constexpr char32_t NoFiller = 0;

// What follows a two-byte character, which a Shift_JIS console shows two columns wide, on a
// terminal that shows it `width` columns wide (as the C library's wcwidth tells): nothing
// unless it is one column wide; then "─" after a box-drawing character whose line goes on
// to its right, so that frame lines stay unbroken, and a blank after any other.
char32_t FillerAfter(char32_t character, int width);

// The filler's bytes in Shift_JIS, for a terminal that decodes Shift_JIS itself.
std::string_view ShiftJisOfFiller(char32_t filler);

// What a character that cannot be converted becomes, and a lead byte cut short at the end.
inline constexpr char32_t Replacement = U'\uFFFD';

// The conversion for one kind of terminal, character by character: each whole character is
// decoded, written in the terminal's units and, when it has two bytes and the terminal shows
// it one column wide, followed by its filler. `Terminal` derives from this and supplies
//   char32_t Decode(const std::uint8_t* bytes, std::size_t size);  // Replacement if none
//   int Columns(char32_t character);               // how wide the terminal shows it
//   std::size_t Encode(char32_t character, Unit* out);  // the units written
template <typename Terminal, typename Unit>
class CharacterConversion {
 public:
  // Writes the conversion of a piece of text to `out` and gives the number of units. A lead
  // byte at the end of the piece waits for its trail byte in the next one.
  std::size_t Convert(const std::uint8_t* data, std::size_t size, Unit* out) {
    std::size_t written = 0;
    splitter_.Split(data, size, [&](const std::uint8_t* bytes, std::size_t length) {
      written += ConvertCharacter(bytes, length, out + written);
    });
    return written;
  }

  // The terminal draws the East Asian characters of ambiguous width two columns wide, as a
  // Shift_JIS console does, whatever Columns says: no fillers from now on. Every two-byte
  // character that a terminal shows one column wide is of that kind (box drawing, Greek,
  // Cyrillic, ● ○ and other signs).
  void DrawAmbiguousWide() { ambiguous_wide_ = true; }

  // The terminal decodes Shift_JIS itself, but draws the characters of ambiguous width one
  // column wide, as the player has said: the exact bytes go out, and after each character
  // that Columns shows one column wide its filler, in Shift_JIS. Only where Unit is a byte.
  void KeepShiftJis() { keeps_shift_jis_ = true; }

  // The text has ended: a lead byte still waiting is written as Replacement, or as itself
  // to a terminal that keeps Shift_JIS.
  std::size_t Finish(Unit* out) {
    std::size_t written = 0;
    splitter_.Finish([&](const std::uint8_t* bytes, std::size_t size) {
      written += EncodeWhole(bytes, size, Replacement, out);
    });
    return written;
  }

 private:
  Terminal& terminal() { return static_cast<Terminal&>(*this); }

  std::size_t ConvertCharacter(const std::uint8_t* bytes, std::size_t size, Unit* out) {
    char32_t character = terminal().Decode(bytes, size);
    std::size_t written = EncodeWhole(bytes, size, character, out);
    if (size == 2 && !ambiguous_wide_) {
      char32_t filler = FillerAfter(character, terminal().Columns(character));
      if (filler == NoFiller) return written;
      if (!keeps_shift_jis_) return written + terminal().Encode(filler, out + written);
      std::string_view bytes_of_filler = ShiftJisOfFiller(filler);
      written += Copy(reinterpret_cast<const std::uint8_t*>(bytes_of_filler.data()),
                      bytes_of_filler.size(), out + written);
    }
    return written;
  }

  // A whole character of `size` bytes, decoded as `character`: in the terminal's units, or
  // its own bytes to a terminal that keeps Shift_JIS.
  std::size_t EncodeWhole(const std::uint8_t* bytes, std::size_t size, char32_t character,
                          Unit* out) {
    if (keeps_shift_jis_) return Copy(bytes, size, out);
    return terminal().Encode(character, out);
  }

  static std::size_t Copy(const std::uint8_t* bytes, std::size_t size, Unit* out) {
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<Unit>(bytes[i]);
    return size;
  }

  ShiftJisSplitter splitter_;
  bool ambiguous_wide_ = false;
  bool keeps_shift_jis_ = false;
};
