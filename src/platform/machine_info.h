#pragma once
// Today's date and the time now, and the two BIOS display bytes the display
// detection reads.
#include <cstdint>
#include <string>

namespace formsmith {

struct Date {
  int year, month, day;
  bool operator==(const Date&) const = default;
};
Date today();
// The time now, local, as "1991-01-15 09:30:00": when a job ran, as a person
// reads it.
std::string localTimeText();

// Where a run takes today's date from: the system clock, or a fixed date in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
};
class SystemClock : public Clock {
 public:
  Date today() const override { return formsmith::today(); }
};
class FixedClock : public Clock {
 public:
  explicit FixedClock(Date d) : date_(d) {}
  Date today() const override { return date_; }

 private:
  Date date_;
};

// The display rule: colour when the terminal has 8 or more colours; monochrome
// when it has none, when NO_COLOR is set to a non-empty value, or with
// FORMSMITH_DISPLAY=mono (=color forces colour).
bool colourDisplayWanted(int terminalColours);

// False when NO_COLOR is set to a non-empty value: then no colour sequence at all
// reaches the terminal, whatever display the program was given.
bool colourSequencesAllowed();

struct BiosDisplayBytes {
  uint8_t egaInformation;  // BIOS data area 0040:0087
  uint8_t equipment;       // BIOS data area 0040:0010
};
// The bytes a machine with that kind of display would hold: an EGA in colour mode,
// or no EGA and an equipment word naming the monochrome adapter.
BiosDisplayBytes biosDisplayBytes(bool colour);

// The detection the launcher runs on those bytes: 1 colour, 0 monochrome.
int detectColourDisplay(const BiosDisplayBytes& bytes);

}  // namespace formsmith
