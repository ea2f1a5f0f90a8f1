#pragma once
// Code page 437, the PC character set: every byte has a glyph, the control codes
// included, so no byte of a record file ever reaches a terminal as a control.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formsmith::cp437 {

char32_t glyph(uint8_t code);
// The byte for a typed character, if the character set has one.
std::optional<uint8_t> fromUnicode(char32_t c);
std::string toUtf8(std::string_view bytes);
// The same appended to `out`.
void appendUtf8(std::string& out, std::string_view bytes);
// Screen texts are written in the source as UTF-8 and turned into bytes here.
std::string fromUtf8(std::string_view utf8);

// The characters both programs draw their frames and markers with, by name.
namespace glyphs {
inline constexpr uint8_t kDoubleTopLeft = 0xC9;      // ╔
inline constexpr uint8_t kDoubleTopRight = 0xBB;     // ╗
inline constexpr uint8_t kDoubleBottomLeft = 0xC8;   // ╚
inline constexpr uint8_t kDoubleBottomRight = 0xBC;  // ╝
inline constexpr uint8_t kDoubleHorizontal = 0xCD;   // ═
inline constexpr uint8_t kDoubleVertical = 0xBA;     // ║
inline constexpr uint8_t kSingleTopLeft = 0xDA;      // ┌
inline constexpr uint8_t kSingleTopRight = 0xBF;     // ┐
inline constexpr uint8_t kSingleBottomLeft = 0xC0;   // └
inline constexpr uint8_t kSingleBottomRight = 0xD9;  // ┘
inline constexpr uint8_t kSingleHorizontal = 0xC4;   // ─
inline constexpr uint8_t kSingleVertical = 0xB3;     // │
inline constexpr uint8_t kFullBlock = 0xDB;          // █: the list marker, an edit bar's empty cell
inline constexpr uint8_t kMediumShade = 0xB1;        // ▒: the overtype cursor
inline constexpr uint8_t kInsertBar = 0x16;          // ▬: the insert cursor
}  // namespace glyphs

// A code as the byte of a text.
constexpr char byte(uint8_t code) { return static_cast<char>(code); }

}  // namespace formsmith::cp437
