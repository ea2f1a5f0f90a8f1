#include "formgen/manage/employer_info_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "formgen/store/record_reader.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/sorted_file.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/field_edit.h"
#include "formgen/ui/frames.h"
#include "platform/cp437.h"

namespace formsmith {

namespace {

constexpr int kElements = kEmployerElements;
constexpr int kFileNameElement = kRecipientFileNameElement;
constexpr int kAmountElement = 8;

using EditBuffer = EmployerEditBuffer;

struct PictureLine {
  int row;
  const char* text;
};

const PictureLine kPicture[] = {
    {3, " Employer/Payee                              Fed I.D. No.       Control No."},
    {4, " ██████████████████████████████              ████████████       ███████"},
    {5, " "},
    {6, " Address       City State Zip                State I.D. No.   2nd State I.D."},
    {7, " ██████████████████████████████              ████████████     ████████████"},
    {8, " ██████████████████████████████"},
    {9, "                                             Establishment No."},
    {10, "                                             ████████████"},
    {11, " Kind of Payer:"},
    {12, " █  941  Mil  943  CT-1  942  Medicare       Tax W/H 3rd party payer"},
    {13, "    (1)  (2)  (3)  (4)   (5)    (6)          ████████████"},
};

void drawFrameAndTitle(Formgen& g) {
  shortFrame(g.video, g.settings);
  g.reverseColours();
  writeBar(g.video, 1, {{1, "EMPLOYER/PAYEE INFORMATION - RECORD No."}});
  writeBar(g.video, 25, {{1, " Scroll \x18\x19    <F1> SAVE ENTRY    <ESC> EXIT/ABORT EDIT"}});
}

void showRecordNumber(Formgen& g) {
  // The mask "####": a number too wide for it is shown whole after a "%".
  char number[16];
  std::snprintf(number, sizeof number, g.currentEmployer > 9999 ? "%%%d" : "%4d", g.currentEmployer);
  g.reverseColours();
  g.video.printAt(1, 40, number);
  g.video.padTo(VideoMemory::kCols + 1);
}

void drawPicture(Formgen& g) {
  g.normalColours();
  for (const PictureLine& line : kPicture) g.video.printAt(line.row, 2, cp437::fromUtf8(line.text));
}

bool onScreen(int element) { return element != kRecipientCountElement && element != kFileNameElement; }

std::string newRecipientFileName(Formgen& g, int newCount) {
  RecipientFileNames used;
  RecordReader employers(g.store.employers());
  for (int i = 1; i < newCount; ++i)
    used.add(fieldBytes(employers.read(i), employer::kRecipientFileName));
  return used.nameFor(newCount);
}

enum class Outcome { kSave, kAbandon };

const char* const kEmployerNotSaved = " EMPLOYER NOT SAVED !";

Outcome fieldLoop(Formgen& g, EditBuffer& e) {
  int index = 1;
  keys::KeyText lastEndKey;
  for (;;) {
    g.console.drainKeyboard();
    const bool quiet = lastEndKey == keys::kEnter;
    if (index < 1) {
      index = 1;
      if (!quiet) g.console.beep();
    } else if (index > kElements) {
      index = kElements;
      if (!quiet) g.console.beep();
    } else if (!onScreen(index)) {
      index = 11;
    }
    EditResult r = editScreenField(g.editor, g.video, employerScreenField(index), e[index], g.lastCommandKey);
    e[index] = r.text;
    lastEndKey = r.endKey;
    if (r.endKey == keys::kEnter || r.endKey == keys::kDown) {
      ++index;
    } else if (r.endKey == keys::kUp) {
      --index;
      if (index == kFileNameElement) index = kAmountElement;
    } else if (r.endKey == keys::kF1) {
      return Outcome::kSave;
    } else {
      // Esc, and PgUp/PgDn while an existing employer is edited.
      return Outcome::kAbandon;
    }
  }
}

// The record placed in name order (an edited one taken out of its old place
// first), written, and the count staged, all in one transaction.
void save(Formgen& g, const EditBuffer& e, bool adding, bool& committed) {
  RecordFile& file = g.store.employers();
  const int n = g.settings.employerCount;
  Transaction tx = g.store.begin();
  if (!adding) removeRecord(tx, file, g.currentEmployer, n);
  const int p = sortedInsert(tx, file, employerKeyOf(e[1]), n, employerKey);
  Record record = tx.read(file, p);
  storeEmployerElements(record, e, g.workingRecipientCount);
  tx.write(file, p, record);
  g.store.stageEmployerCount(tx);
  try {
    tx.commit();
  } catch (DiskChanged& e) {
    // The disk is asked for again and the save is not resumed: the operator
    // must learn that this employer is not on it.
    committed = tx.committed();
    if (!committed) e.notSaved = kEmployerNotSaved;
    throw;
  } catch (...) {
    committed = tx.committed();
    throw;
  }
  committed = true;
  g.currentEmployer = p;
  g.employer = record;
  g.employerInHand = p;
}

}  // namespace

// Two live employers sharing one Recipient Index File would mix their
// recipients. "ER" and the new count is taken when it is free; after deletions
// it may still belong to a live employer, and then the smallest free number is.
Next employerInformationScreen(Formgen& g) {
  const bool adding = g.lastCommandKey == keys::kF1;
  if (!adding && g.currentEmployer == 0) {
    g.console.beep();
    return Next::kEmployerScreen;
  }
  bool addChain = false;
  int savedEmployer = 0;
  for (;;) {
    EditBuffer e{};
    if (!addChain) drawFrameAndTitle(g);
    if (adding) {
      if (g.settings.employerCount >= kHighest16Bit) {
        // Record numbers are 16-bit: there is no slot for another employer.
        g.console.beep();
        return Next::kEmployerScreen;
      }
      savedEmployer = g.currentEmployer;
      e[kFileNameElement] = newRecipientFileName(g, g.settings.employerCount + 1);
      g.settings.employerCount = static_cast<int16_t>(g.settings.employerCount + 1);
      g.currentEmployer = g.settings.employerCount;
      g.workingRecipientCount = 0;
      addChain = true;
    } else {
      g.refreshEmployer();
      g.workingRecipientCount = g.employer.integer(employer::kRecipientCount);
      for (int i = 1; i <= kElements; ++i)
        if (i != kRecipientCountElement) e[i] = trimField(g.employer.field(kEmployerLayout, i));
    }
    showRecordNumber(g);
    drawPicture(g);
    if (leadingNumber(e[kAmountElement]) == 0) e[kAmountElement] = "        0.00";
    g.fieldColours();
    for (int i : {2, 3, 4, 5, 6, 7, 8, 11, 12}) {
      const Field& f = employerScreenField(i);
      g.video.printAt(f.row, f.col, e[i]);
    }
    g.normalColours();

    auto giveBackTheSlot = [&] {
      g.currentEmployer = savedEmployer;
      g.settings.employerCount = static_cast<int16_t>(g.settings.employerCount - 1);
    };
    if (fieldLoop(g, e) == Outcome::kAbandon) {
      if (addChain) giveBackTheSlot();
      return Next::kEmployerScreen;
    }
    bool committed = false;
    try {
      save(g, e, adding, committed);
    } catch (...) {
      // An addition that never reached the disk is not counted, whether or not
      // the handler can read the count back.
      if (addChain && !committed) giveBackTheSlot();
      throw;
    }
    if (!addChain) return Next::kEmployerScreen;
  }
}

}  // namespace formsmith
