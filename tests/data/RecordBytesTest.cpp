// Written by tests/data/records/record_bytes.py from the field tables in record_tables.py;
// change those and run the script instead of editing this file.
//
// Every record class: the archive bytes of a filled record of the current version, reading
// those bytes, a newer version and every older version (fields the version lacks keep their
// initial values, and the record is written back in the current form), and the initial
// values after construction and after Reset.
#include <gtest/gtest.h>

#include "AllRecordClasses.h"
#include "RecordBytes.h"

namespace {

// These 73 bytes are a 29-byte class description (tag FFFF, schema word 1, name length 0x17 = 23,
// then 23 letters), a 4-byte version and 40 bytes of fields: five integers of 4 bytes and two
// strings of 10.
const Fixture kCDATACActivitiesManagerV1 = {
    "ffff01001700434441544143416374697669746965734d616e61676572",  // new class CDATACActivitiesManager, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iImplementationID
    "99ffffff",  // m_iActivityType
    "fffeff0373003400e900",  // m_strName
    "fffeff0373003500e900",  // m_strText
    "96ffffff",  // m_iOrder
    "6b000000",  // m_iValue
};
// Carries version 2, one more than the class writes, with the same fields. The reader must accept
// the higher number and still stop right after m_iValue, because LoadObject reports leftover
// bytes.
const Fixture kCDATACActivitiesManagerNewer = {
    "ffff01001700434441544143416374697669746965734d616e61676572",  // new class CDATACActivitiesManager, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iImplementationID
    "99ffffff",  // m_iActivityType
    "fffeff0373003400e900",  // m_strName
    "fffeff0373003500e900",  // m_strText
    "96ffffff",  // m_iOrder
    "6b000000",  // m_iValue
};

// Each value encodes its field's place in the stream: integers are 100 plus the position, texts
// are s plus the position, and integers at positions divisible by three are negative. Two
// exchanged fields can therefore never look right.
void Fill(CDATACActivitiesManager& rec) {
  rec.m_iID = 101;
  rec.m_iImplementationID = 102;
  rec.m_iActivityType = -103;
  rec.m_strName = L"s4\u00E9";
  rec.m_strText = L"s5\u00E9";
  // Stored low byte first in two's complement, -106 becomes 96 FF FF FF, so a field cut to 16 bits
  // would show.
  rec.m_iOrder = -106;
  rec.m_iValue = 107;
  MarkUnstoredMembers(rec);
}

// A fresh archive knows no class yet, so the object opens with its full description. The two keys
// and the record ID set by Fill must leave no trace in the bytes.
TEST(RecordBytes, CDATACActivitiesManagerStored) {
  CDATACActivitiesManager rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACActivitiesManagerV1);
}

TEST(RecordBytes, CDATACActivitiesManagerRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACActivitiesManager>(kCDATACActivitiesManagerV1);
    // LoadObject returns null after an archive error, and this stops the test before the pointer
    // is used.
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iImplementationID, 102);
    EXPECT_EQ(rec->m_iActivityType, -103);
    EXPECT_EQ(rec->m_strName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText, L"s5\u00E9");
    EXPECT_EQ(rec->m_iOrder, -106);
    EXPECT_EQ(rec->m_iValue, 107);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACActivitiesManager>(kCDATACActivitiesManagerNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iImplementationID, 102);
    EXPECT_EQ(rec->m_iActivityType, -103);
    EXPECT_EQ(rec->m_strName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText, L"s5\u00E9");
    EXPECT_EQ(rec->m_iOrder, -106);
    EXPECT_EQ(rec->m_iValue, 107);
  }
}

// The first half looks at a new record, the second at a filled one after Reset. Without the Fill
// between them a Reset that did nothing would pass.
TEST(RecordBytes, CDATACActivitiesManagerInitialValues) {
  CDATACActivitiesManager rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iImplementationID, 0);
  EXPECT_EQ(rec.m_iActivityType, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iImplementationID, 0);
  EXPECT_EQ(rec.m_iActivityType, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  ExpectUnstoredMembersCleared(rec);
}

// 48 bytes: 18 of class description for the 12-letter name, 4 of version, four integers and one
// 10-byte string. The string sits at offset 34, between integers, so a wrong string length would
// shift m_iValue3.
const Fixture kCDATACBlanksV1 = {
    "ffff01000c00434441544143426c616e6b73",  // new class CDATACBlanks, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iValue2
    "fffeff0373003400e900",  // m_strText
    "69000000",  // m_iValue3
};
// Differs from the previous table in one byte, the low byte of the version word at offset 18.
const Fixture kCDATACBlanksNewer = {
    "ffff01000c00434441544143426c616e6b73",  // new class CDATACBlanks, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iValue2
    "fffeff0373003400e900",  // m_strText
    "69000000",  // m_iValue3
};

void Fill(CDATACBlanks& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_iValue2 = -103;
  rec.m_strText = L"s4\u00E9";
  rec.m_iValue3 = 105;
  MarkUnstoredMembers(rec);
}

// Compares with the version 1 table because 1 is what the class writes now. A difference at offset
// 34 would point at m_strText, one at 44 at m_iValue3.
TEST(RecordBytes, CDATACBlanksStored) {
  CDATACBlanks rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACBlanksV1);
}

// Both blocks expect identical values: a version above the known one must not switch off any
// field. The integer after the string also shows that reading went on from the right place.
TEST(RecordBytes, CDATACBlanksRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACBlanks>(kCDATACBlanksV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_iValue3, 105);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACBlanks>(kCDATACBlanksNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_iValue3, 105);
  }
}

// A new record has zero integers and an empty text. The filled record holds values other than
// these in its five fields, so each comparison after Reset tests a real change.
TEST(RecordBytes, CDATACBlanksInitialValues) {
  CDATACBlanks rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iValue3, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iValue3, 0);
  ExpectUnstoredMembersCleared(rec);
}

// Twelve fields in 103 bytes. m_strText2 stands at position 10, so its text has four characters
// and takes 12 bytes where the three strings before it take 10 each.
const Fixture kCDATACDialogManagerV1 = {
    "ffff010013004344415441434469616c6f674d616e61676572",  // new class CDATACDialogManager, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iSortKey1
    "99ffffff",  // m_iSortKey2
    "68000000",  // m_iSortKey3
    "69000000",  // m_iValue
    "96ffffff",  // m_iValue2
    "fffeff0373003700e900",  // m_strSoundName
    "fffeff0373003800e900",  // m_strPictureName
    "fffeff0373003900e900",  // m_strText
    "fffeff04730031003000e900",  // m_strText2
    "6f000000",  // m_iValue3
    "90ffffff",  // m_iValue4
};
// Version 2 without any added field, so this shows tolerance of the number itself. The last
// integer still has to end the stream at byte 103.
const Fixture kCDATACDialogManagerNewer = {
    "ffff010013004344415441434469616c6f674d616e61676572",  // new class CDATACDialogManager, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iSortKey1
    "99ffffff",  // m_iSortKey2
    "68000000",  // m_iSortKey3
    "69000000",  // m_iValue
    "96ffffff",  // m_iValue2
    "fffeff0373003700e900",  // m_strSoundName
    "fffeff0373003800e900",  // m_strPictureName
    "fffeff0373003900e900",  // m_strText
    "fffeff04730031003000e900",  // m_strText2
    "6f000000",  // m_iValue3
    "90ffffff",  // m_iValue4
};

// The three sort keys are neighbours of the same type, and just their values 102, -103 and 104
// tell them apart in the stream.
void Fill(CDATACDialogManager& rec) {
  rec.m_iID = 101;
  rec.m_iSortKey1 = 102;
  rec.m_iSortKey2 = -103;
  rec.m_iSortKey3 = 104;
  rec.m_iValue = 105;
  rec.m_iValue2 = -106;
  rec.m_strSoundName = L"s7\u00E9";
  rec.m_strPictureName = L"s8\u00E9";
  rec.m_strText = L"s9\u00E9";
  // Ten is the first position with two digits, which makes the character count 4 instead of 3 in
  // the length byte.
  rec.m_strText2 = L"s10\u00E9";
  rec.m_iValue3 = 111;
  rec.m_iValue4 = -112;
  MarkUnstoredMembers(rec);
}

// Offsets help to read a failure: the sort keys start at 33, the strings at 53 and the last two
// integers at 95.
TEST(RecordBytes, CDATACDialogManagerStored) {
  CDATACDialogManager rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACDialogManagerV1);
}

// Reading runs through six integers, four strings and two more integers. A string read one
// character short would garble the values that follow it, so the tail checks the middle.
TEST(RecordBytes, CDATACDialogManagerRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACDialogManager>(kCDATACDialogManagerV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iSortKey1, 102);
    EXPECT_EQ(rec->m_iSortKey2, -103);
    EXPECT_EQ(rec->m_iSortKey3, 104);
    EXPECT_EQ(rec->m_iValue, 105);
    EXPECT_EQ(rec->m_iValue2, -106);
    EXPECT_EQ(rec->m_strSoundName, L"s7\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s8\u00E9");
    EXPECT_EQ(rec->m_strText, L"s9\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s10\u00E9");
    EXPECT_EQ(rec->m_iValue3, 111);
    EXPECT_EQ(rec->m_iValue4, -112);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACDialogManager>(kCDATACDialogManagerNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iSortKey1, 102);
    EXPECT_EQ(rec->m_iSortKey2, -103);
    EXPECT_EQ(rec->m_iSortKey3, 104);
    EXPECT_EQ(rec->m_iValue, 105);
    EXPECT_EQ(rec->m_iValue2, -106);
    EXPECT_EQ(rec->m_strSoundName, L"s7\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s8\u00E9");
    EXPECT_EQ(rec->m_strText, L"s9\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s10\u00E9");
    EXPECT_EQ(rec->m_iValue3, 111);
    EXPECT_EQ(rec->m_iValue4, -112);
  }
}

// Twelve fields, eight integers and four texts, start at zero or empty. The second pass repeats
// the same expectations on a used record, so Reset has to cover the fields added last as well as
// the first.
TEST(RecordBytes, CDATACDialogManagerInitialValues) {
  CDATACDialogManager rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iSortKey1, 0);
  EXPECT_EQ(rec.m_iSortKey2, 0);
  EXPECT_EQ(rec.m_iSortKey3, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iSortKey1, 0);
  EXPECT_EQ(rec.m_iSortKey2, 0);
  EXPECT_EQ(rec.m_iSortKey3, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  ExpectUnstoredMembersCleared(rec);
}

// The 18-letter name gives a 24-byte description. After the version at offset 24 come two integers
// and two 10-byte strings, 56 bytes in all.
const Fixture kCDATACDragAndMatchV1 = {
    "ffff0100120043444154414344726167416e644d61746368",  // new class CDATACDragAndMatch, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iActivityID
    "fffeff0373003300e900",  // m_strSoundName
    "fffeff0373003400e900",  // m_strText
};
// The class name and schema stay the same here: the schema word belongs to the archive's class
// description, while the version being raised is the record's own first word.
const Fixture kCDATACDragAndMatchNewer = {
    "ffff0100120043444154414344726167416e644d61746368",  // new class CDATACDragAndMatch, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iActivityID
    "fffeff0373003300e900",  // m_strSoundName
    "fffeff0373003400e900",  // m_strText
};

// No field falls on a third position as an integer, so the values here are all positive. The
// strings s3 and s4 differ in a single character.
void Fill(CDATACDragAndMatch& rec) {
  rec.m_iID = 101;
  rec.m_iActivityID = 102;
  rec.m_strSoundName = L"s3\u00E9";
  rec.m_strText = L"s4\u00E9";
  MarkUnstoredMembers(rec);
}

// If the sound name and the text were written in the wrong order, the first difference would be
// the digit at offset 42, six bytes into the first string.
TEST(RecordBytes, CDATACDragAndMatchStored) {
  CDATACDragAndMatch rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACDragAndMatchV1);
}

// The two strings have the same length, so a mix-up would not disturb the byte count; the
// comparison of their contents is what catches it.
TEST(RecordBytes, CDATACDragAndMatchRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACDragAndMatch>(kCDATACDragAndMatchV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iActivityID, 102);
    EXPECT_EQ(rec->m_strSoundName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACDragAndMatch>(kCDATACDragAndMatchNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iActivityID, 102);
    EXPECT_EQ(rec->m_strSoundName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
  }
}

// m_iActivityID returns to 0 and not to some other mark for no activity, both in a new record and
// after Reset.
TEST(RecordBytes, CDATACDragAndMatchInitialValues) {
  CDATACDragAndMatch rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iActivityID, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iActivityID, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Three integers of 4 bytes and two strings of 10 follow the 27 bytes of description and version,
// which makes 59.
const Fixture kCDATACDragManagerV1 = {
    "ffff01001100434441544143447261674d616e61676572",  // new class CDATACDragManager, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iStaticPromptID
    "99ffffff",  // m_iDraggablePromptID
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strSoundName
};
// Since no bytes are added for version 2, the end of the stream after m_strSoundName is again the
// end of the record.
const Fixture kCDATACDragManagerNewer = {
    "ffff01001100434441544143447261674d616e61676572",  // new class CDATACDragManager, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iStaticPromptID
    "99ffffff",  // m_iDraggablePromptID
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strSoundName
};

// The two prompt IDs differ in sign as well as in size, 102 and -103, so a swap or an unsigned
// read changes the result visibly.
void Fill(CDATACDragManager& rec) {
  rec.m_iID = 101;
  rec.m_iStaticPromptID = 102;
  rec.m_iDraggablePromptID = -103;
  rec.m_strText = L"s4\u00E9";
  rec.m_strSoundName = L"s5\u00E9";
  MarkUnstoredMembers(rec);
}

// In this class the text comes before the sound name. The table fixes that order, with s4 at
// offset 39 and s5 at 49.
TEST(RecordBytes, CDATACDragManagerStored) {
  CDATACDragManager rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACDragManagerV1);
}

// The value -103 has to come back negative: bytes 99 FF FF FF widened without the sign would read
// 4294967193.
TEST(RecordBytes, CDATACDragManagerRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACDragManager>(kCDATACDragManagerV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iStaticPromptID, 102);
    EXPECT_EQ(rec->m_iDraggablePromptID, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s5\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACDragManager>(kCDATACDragManagerNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iStaticPromptID, 102);
    EXPECT_EQ(rec->m_iDraggablePromptID, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s5\u00E9");
  }
}

// Fill also sets the two keys and the record ID of the base, so the last line can show that Reset
// reaches the base members too.
TEST(RecordBytes, CDATACDragManagerInitialValues) {
  CDATACDragManager rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iStaticPromptID, 0);
  EXPECT_EQ(rec.m_iDraggablePromptID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iStaticPromptID, 0);
  EXPECT_EQ(rec.m_iDraggablePromptID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The name length byte 0x16 stands for 22 letters, so the version begins at offset 28 and the
// fields at 32. Two integers and three strings bring the total to 70.
const Fixture kCDATACDraggablePromptsV1 = {
    "ffff01001600434441544143447261676761626c6550726f6d707473",  // new class CDATACDraggablePrompts, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iDragAndMatchID
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strPictureName
    "fffeff0373003500e900",  // m_strText2
};
// Guards against a reader that tests the version for equality with 1 and leaves the fields
// untouched for any other number.
const Fixture kCDATACDraggablePromptsNewer = {
    "ffff01001600434441544143447261676761626c6550726f6d707473",  // new class CDATACDraggablePrompts, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iDragAndMatchID
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strPictureName
    "fffeff0373003500e900",  // m_strText2
};

// m_strPictureName lies between the two texts in the stream, and the values s3, s4 and s5 record
// that order.
void Fill(CDATACDraggablePrompts& rec) {
  rec.m_iID = 101;
  rec.m_iDragAndMatchID = 102;
  rec.m_strText = L"s3\u00E9";
  rec.m_strPictureName = L"s4\u00E9";
  rec.m_strText2 = L"s5\u00E9";
  MarkUnstoredMembers(rec);
}

// The three strings begin at offsets 40, 50 and 60. A failure reported near one of them names the
// field without decoding the bytes.
TEST(RecordBytes, CDATACDraggablePromptsStored) {
  CDATACDraggablePrompts rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACDraggablePromptsV1);
}

// Each block has its own scope, so the record of the first is gone before the second is read and
// cannot lend it values.
TEST(RecordBytes, CDATACDraggablePromptsRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACDraggablePrompts>(kCDATACDraggablePromptsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iDragAndMatchID, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACDraggablePrompts>(kCDATACDraggablePromptsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iDragAndMatchID, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
  }
}

// Two zero integers and three empty texts are expected twice. Reset is called on the filled record
// itself, not on a copy.
TEST(RecordBytes, CDATACDraggablePromptsInitialValues) {
  CDATACDraggablePrompts rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iDragAndMatchID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iDragAndMatchID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// A small record of 48 bytes: one integer and two strings after a 20-byte class description. Its
// name has 14 letters, written as the word 0E 00.
const Fixture kCDATACFeedBackV1 = {
    "ffff01000e00434441544143466565644261636b",  // new class CDATACFeedBack, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
};
// Only the version word at offset 20 changes from 1 to 2; both strings keep their length and
// contents.
const Fixture kCDATACFeedBackNewer = {
    "ffff01000e00434441544143466565644261636b",  // new class CDATACFeedBack, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
};

// With three fields there is no integer at a third position, so no negative value occurs here.
void Fill(CDATACFeedBack& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  MarkUnstoredMembers(rec);
}

// The second text must start at offset 38. An extra terminator after the first text would push it
// back, as these strings carry a length and no closing zero.
TEST(RecordBytes, CDATACFeedBackStored) {
  CDATACFeedBack rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACFeedBackV1);
}

// m_strText and m_strText2 are checked separately because reading one string into both fields
// would still use up the right number of bytes.
TEST(RecordBytes, CDATACFeedBackRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACFeedBack>(kCDATACFeedBackV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACFeedBack>(kCDATACFeedBackNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
  }
}

// The texts are filled before Reset, so an empty result afterwards comes from Reset and not from
// construction.
TEST(RecordBytes, CDATACFeedBackInitialValues) {
  CDATACFeedBack rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Seventeen fields make 149 bytes. Integers and strings alternate irregularly, so the layout
// cannot be read as two blocks; the position in the values is the guide. Strings from position 10
// on take 12 bytes.
const Fixture kCDATACGrammarActionV1 = {
    "ffff010013004344415441434772616d6d6172416374696f6e",  // new class CDATACGrammarAction, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iValue2
    "fffeff0373003400e900",  // m_strText
    "69000000",  // m_iFlag
    "96ffffff",  // m_iFlag2
    "fffeff0373003700e900",  // m_strText2
    "6c000000",  // m_iFlag3
    "93ffffff",  // m_iFlag4
    "fffeff04730031003000e900",  // m_strName
    "fffeff04730031003100e900",  // m_strText3
    "90ffffff",  // m_iFlag5
    "fffeff04730031003300e900",  // m_strText4
    "72000000",  // m_iFlag6
    "fffeff04730031003500e900",  // m_strText5
    "fffeff04730031003600e900",  // m_strText6
    "75000000",  // m_iFlag7
};
// Gives the longest mixed layout of flags and texts so far a higher version number. Each of the 17
// fields must still be read.
const Fixture kCDATACGrammarActionNewer = {
    "ffff010013004344415441434772616d6d6172416374696f6e",  // new class CDATACGrammarAction, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iValue2
    "fffeff0373003400e900",  // m_strText
    "69000000",  // m_iFlag
    "96ffffff",  // m_iFlag2
    "fffeff0373003700e900",  // m_strText2
    "6c000000",  // m_iFlag3
    "93ffffff",  // m_iFlag4
    "fffeff04730031003000e900",  // m_strName
    "fffeff04730031003100e900",  // m_strText3
    "90ffffff",  // m_iFlag5
    "fffeff04730031003300e900",  // m_strText4
    "72000000",  // m_iFlag6
    "fffeff04730031003500e900",  // m_strText5
    "fffeff04730031003600e900",  // m_strText6
    "75000000",  // m_iFlag7
};

// The flags are given values such as 105 and -106 rather than 0 and 1, which shows that they are
// stored as full 32-bit integers and not reduced to a truth value.
void Fill(CDATACGrammarAction& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_iValue2 = -103;
  rec.m_strText = L"s4\u00E9";
  rec.m_iFlag = 105;
  rec.m_iFlag2 = -106;
  rec.m_strText2 = L"s7\u00E9";
  rec.m_iFlag3 = 108;
  rec.m_iFlag4 = -109;
  // m_strName comes tenth, between m_iFlag4 and m_strText3, although names stand near the front in
  // other records.
  rec.m_strName = L"s10\u00E9";
  rec.m_strText3 = L"s11\u00E9";
  rec.m_iFlag5 = -112;
  rec.m_strText4 = L"s13\u00E9";
  rec.m_iFlag6 = 114;
  rec.m_strText5 = L"s15\u00E9";
  rec.m_strText6 = L"s16\u00E9";
  rec.m_iFlag7 = 117;
  MarkUnstoredMembers(rec);
}

// Useful marks when a comparison fails: m_strText2 at 59, m_strName at 77, m_iFlag5 at 101 and
// m_iFlag7 at 145.
TEST(RecordBytes, CDATACGrammarActionStored) {
  CDATACGrammarAction rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACGrammarActionV1);
}

// m_iFlag7 is the last value read, so it comes out as 117 just when the sixteen fields before it
// used the right number of bytes.
TEST(RecordBytes, CDATACGrammarActionRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACGrammarAction>(kCDATACGrammarActionV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_iFlag, 105);
    EXPECT_EQ(rec->m_iFlag2, -106);
    EXPECT_EQ(rec->m_strText2, L"s7\u00E9");
    EXPECT_EQ(rec->m_iFlag3, 108);
    EXPECT_EQ(rec->m_iFlag4, -109);
    EXPECT_EQ(rec->m_strName, L"s10\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s11\u00E9");
    EXPECT_EQ(rec->m_iFlag5, -112);
    EXPECT_EQ(rec->m_strText4, L"s13\u00E9");
    EXPECT_EQ(rec->m_iFlag6, 114);
    EXPECT_EQ(rec->m_strText5, L"s15\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s16\u00E9");
    EXPECT_EQ(rec->m_iFlag7, 117);
  }
  {
    // LoadObject has already checked that nothing is left after m_iFlag7; the comparisons that
    // follow check that the bytes went to the right fields.
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACGrammarAction>(kCDATACGrammarActionNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_iFlag, 105);
    EXPECT_EQ(rec->m_iFlag2, -106);
    EXPECT_EQ(rec->m_strText2, L"s7\u00E9");
    EXPECT_EQ(rec->m_iFlag3, 108);
    EXPECT_EQ(rec->m_iFlag4, -109);
    EXPECT_EQ(rec->m_strName, L"s10\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s11\u00E9");
    EXPECT_EQ(rec->m_iFlag5, -112);
    EXPECT_EQ(rec->m_strText4, L"s13\u00E9");
    EXPECT_EQ(rec->m_iFlag6, 114);
    EXPECT_EQ(rec->m_strText5, L"s15\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s16\u00E9");
    EXPECT_EQ(rec->m_iFlag7, 117);
  }
}

// Ten integers and seven texts are compared in stream order. Keeping that order here makes it easy
// to see that no field was left out.
TEST(RecordBytes, CDATACGrammarActionInitialValues) {
  CDATACGrammarAction rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iFlag, 0);
  EXPECT_EQ(rec.m_iFlag2, 0);
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iFlag3, 0);
  EXPECT_EQ(rec.m_iFlag4, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iFlag5, 0);
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iFlag6, 0);
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  EXPECT_EQ(rec.m_iFlag7, 0);
  // Puts 17 non-initial values into the same object before Reset, among them negative flags.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iFlag, 0);
  EXPECT_EQ(rec.m_iFlag2, 0);
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iFlag3, 0);
  EXPECT_EQ(rec.m_iFlag4, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iFlag5, 0);
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iFlag6, 0);
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  EXPECT_EQ(rec.m_iFlag7, 0);
  ExpectUnstoredMembersCleared(rec);
}

// A record of integers alone: 30 bytes of description and version, then three times 4 bytes, 42 in
// total.
const Fixture kCDATACGrammarManagerV1 = {
    "ffff010014004344415441434772616d6d61724d616e61676572",  // new class CDATACGrammarManager, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iActivityID
    "99ffffff",  // m_iGrammarID
};
// With fixed-size fields a reader could skip the version word unread and still succeed, so the
// pair of tables shows that neither 1 nor 2 disturbs the fields behind it.
const Fixture kCDATACGrammarManagerNewer = {
    "ffff010014004344415441434772616d6d61724d616e61676572",  // new class CDATACGrammarManager, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iActivityID
    "99ffffff",  // m_iGrammarID
};

// The three IDs are 101, 102 and -103; without distinct values a linking record like this would
// hide exchanged columns.
void Fill(CDATACGrammarManager& rec) {
  rec.m_iID = 101;
  rec.m_iActivityID = 102;
  rec.m_iGrammarID = -103;
  MarkUnstoredMembers(rec);
}

// A missing version word would put 65 at offset 26 where 01 is expected, and the comparison would
// stop there.
TEST(RecordBytes, CDATACGrammarManagerStored) {
  CDATACGrammarManager rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACGrammarManagerV1);
}

// The negative m_iGrammarID is the last field, so its FF bytes also mark the end of the record.
TEST(RecordBytes, CDATACGrammarManagerRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACGrammarManager>(kCDATACGrammarManagerV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iActivityID, 102);
    EXPECT_EQ(rec->m_iGrammarID, -103);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACGrammarManager>(kCDATACGrammarManagerNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iActivityID, 102);
    EXPECT_EQ(rec->m_iGrammarID, -103);
  }
}

// The three links are 0 in a new record. After Reset they must be 0 again, and the base's keys
// empty.
TEST(RecordBytes, CDATACGrammarManagerInitialValues) {
  CDATACGrammarManager rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iActivityID, 0);
  EXPECT_EQ(rec.m_iGrammarID, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iActivityID, 0);
  EXPECT_EQ(rec.m_iGrammarID, 0);
  ExpectUnstoredMembersCleared(rec);
}

// 52 bytes, with m_iOrder at offset 38 between two strings. The name of the class takes 14
// letters, the same length as several others here, so the letters and not the length identify it.
const Fixture kCDATACHeadingsV1 = {
    "ffff01000e0043444154414348656164696e6773",  // new class CDATACHeadings, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "99ffffff",  // m_iOrder
    "fffeff0373003400e900",  // m_strText
};
// Changes the version word at offset 20 alone, leaving the order number between the strings where
// it was.
const Fixture kCDATACHeadingsNewer = {
    "ffff01000e0043444154414348656164696e6773",  // new class CDATACHeadings, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "99ffffff",  // m_iOrder
    "fffeff0373003400e900",  // m_strText
};

// The order is given as -103, which no counting from zero would produce, so a value filled in by
// the reader itself would be noticed.
void Fill(CDATACHeadings& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_iOrder = -103;
  rec.m_strText = L"s4\u00E9";
  MarkUnstoredMembers(rec);
}

// The bytes 99 FF FF FF at offset 38 separate the two strings. If m_iOrder were moved to the end,
// the string prefix FF FE FF would appear there instead.
TEST(RecordBytes, CDATACHeadingsStored) {
  CDATACHeadings rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACHeadingsV1);
}

// A string, an integer and a string in turn test that the reader leaves the archive exactly behind
// each one.
TEST(RecordBytes, CDATACHeadingsRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACHeadings>(kCDATACHeadingsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_iOrder, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACHeadings>(kCDATACHeadingsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_iOrder, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
  }
}

// Four expectations hold for construction and are repeated after Fill and Reset, so the two ways
// to an empty heading agree.
TEST(RecordBytes, CDATACHeadingsInitialValues) {
  CDATACHeadings rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_strText, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_strText, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The 19-letter name fills most of this 41-byte record; the three integers take the last 12 bytes.
const Fixture kCDATACHearInContextV1 = {
    "ffff0100130043444154414348656172496e436f6e74657874",  // new class CDATACHearInContext, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iValue2
};
// Version 2 is above what the class writes, and the record must load as if it were version 1.
const Fixture kCDATACHearInContextNewer = {
    "ffff0100130043444154414348656172496e436f6e74657874",  // new class CDATACHearInContext, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iValue2
};

// A value of -103 in m_iValue2 tells a signed 32-bit field from an unsigned or shorter one.
void Fill(CDATACHearInContext& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_iValue2 = -103;
  MarkUnstoredMembers(rec);
}

// The fields start at offset 29, right after the version word at 25. ExpectBytes also compares
// sizes, so a fourth integer written by mistake would fail too.
TEST(RecordBytes, CDATACHearInContextStored) {
  CDATACHearInContext rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACHearInContextV1);
}

// Because the class has no string, errors here would come from the field order or from the version
// word and not from text decoding.
TEST(RecordBytes, CDATACHearInContextRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACHearInContext>(kCDATACHearInContextV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACHearInContext>(kCDATACHearInContextNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
  }
}

// Covers three integers and the unstored base members; the record ID 4242 set by Fill has to be 0
// at the end.
TEST(RecordBytes, CDATACHearInContextInitialValues) {
  CDATACHearInContext rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  ExpectUnstoredMembersCleared(rec);
}

// One integer and seven strings give 101 bytes. The sixth string is m_strText5; m_strText4 is
// absent from the table because the class does not store it.
const Fixture kCDATACHowDoYouSayV1 = {
    "ffff01001100434441544143486f77446f596f75536179",  // new class CDATACHowDoYouSay, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strPictureName
    "fffeff0373003500e900",  // m_strSoundName
    "fffeff0373003600e900",  // m_strText3
    "fffeff0373003700e900",  // m_strText5
    "fffeff0373003800e900",  // m_strSoundName2
};
// Even with a higher version the stream holds no m_strText4, so the reader must not look for it
// between m_strText3 and m_strText5.
const Fixture kCDATACHowDoYouSayNewer = {
    "ffff01001100434441544143486f77446f596f75536179",  // new class CDATACHowDoYouSay, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strPictureName
    "fffeff0373003500e900",  // m_strSoundName
    "fffeff0373003600e900",  // m_strText3
    "fffeff0373003700e900",  // m_strText5
    "fffeff0373003800e900",  // m_strSoundName2
};

// The strings run from s2 to s8 without a gap, which makes the missing number in the field names
// visible: s6 is m_strText3 and s7 is m_strText5.
void Fill(CDATACHowDoYouSay& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  rec.m_strPictureName = L"s4\u00E9";
  rec.m_strSoundName = L"s5\u00E9";
  rec.m_strText3 = L"s6\u00E9";
  rec.m_strText5 = L"s7\u00E9";
  rec.m_strSoundName2 = L"s8\u00E9";
  // Set to a text that occurs in no expected table, so writing the field by accident would make
  // the stored bytes longer and different.
  rec.m_strText4 = L"never stored";
  MarkUnstoredMembers(rec);
}

// The stored size stays 101 although eight texts of the record are filled, since one of them is
// left out.
TEST(RecordBytes, CDATACHowDoYouSayStored) {
  CDATACHowDoYouSay rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACHowDoYouSayV1);
}

// Seven strings in a row test the string reader more than the integer one: one wrong length and
// the next prefix FF FE FF is not found.
TEST(RecordBytes, CDATACHowDoYouSayRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACHowDoYouSay>(kCDATACHowDoYouSayV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s7\u00E9");
    EXPECT_EQ(rec->m_strSoundName2, L"s8\u00E9");
    // Nothing in the stream belongs to this field, so it shows the initial value of the newly
    // created record.
    EXPECT_EQ(rec->m_strText4, L"");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACHowDoYouSay>(kCDATACHowDoYouSayNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s7\u00E9");
    EXPECT_EQ(rec->m_strSoundName2, L"s8\u00E9");
    EXPECT_EQ(rec->m_strText4, L"");
  }
}

// Compares the stored fields with their starting state and again after Reset. The two picture and
// sound references are texts and so start empty rather than at 0.
TEST(RecordBytes, CDATACHowDoYouSayInitialValues) {
  CDATACHowDoYouSay rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strSoundName2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strSoundName2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The current form is version 2, 90 bytes long. Its last field, m_iScoreRef at offset 86, is what
// version 2 has over version 1.
const Fixture kCDATACIntroductionV2 = {
    "ffff01001200434441544143496e74726f64756374696f6e",  // new class CDATACIntroduction, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "99ffffff",  // m_iValue
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
    "fffeff0373003600e900",  // m_strText4
    "fffeff0373003700e900",  // m_strSoundName
    "6c000000",  // m_iScoreRef
};
// Version 3 lies above the current one, so here the number checked for tolerance is 3. The fields
// are those of version 2, including m_iScoreRef.
const Fixture kCDATACIntroductionNewer = {
    "ffff01001200434441544143496e74726f64756374696f6e",  // new class CDATACIntroduction, schema 1
    "03000000",  // version 3
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "99ffffff",  // m_iValue
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
    "fffeff0373003600e900",  // m_strText4
    "fffeff0373003700e900",  // m_strSoundName
    "6c000000",  // m_iScoreRef
};
// The older form stops after the sound name and is 86 bytes long. A reader that always expected
// m_iScoreRef would run past the end and raise an error.
const Fixture kCDATACIntroductionV1 = {
    "ffff01001200434441544143496e74726f64756374696f6e",  // new class CDATACIntroduction, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "99ffffff",  // m_iValue
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
    "fffeff0373003600e900",  // m_strText4
    "fffeff0373003700e900",  // m_strSoundName
};
// What a version 1 record becomes when saved today: the version word says 2 and four zero bytes
// for m_iScoreRef are added, 90 bytes instead of 86.
const Fixture kCDATACIntroductionV1WrittenBack = {
    "ffff01001200434441544143496e74726f64756374696f6e",  // new class CDATACIntroduction, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "99ffffff",  // m_iValue
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
    "fffeff0373003600e900",  // m_strText4
    "fffeff0373003700e900",  // m_strSoundName
    "00000000",  // m_iScoreRef
};

// Includes m_iScoreRef with 108, so a difference between read and initial value can be seen in the
// tests of versions 2 and 3.
void Fill(CDATACIntroduction& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_iValue = -103;
  rec.m_strText2 = L"s4\u00E9";
  rec.m_strText3 = L"s5\u00E9";
  rec.m_strText4 = L"s6\u00E9";
  rec.m_strSoundName = L"s7\u00E9";
  rec.m_iScoreRef = 108;
  MarkUnstoredMembers(rec);
}

// Filled records are compared with the version 2 table because storing always uses the current
// form.
TEST(RecordBytes, CDATACIntroductionStored) {
  CDATACIntroduction rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACIntroductionV2);
}

// Three cases: the current version, one above it and the older one. The first two must give 108
// for m_iScoreRef, the last 0.
TEST(RecordBytes, CDATACIntroductionRead) {
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACIntroduction>(kCDATACIntroductionV2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_iValue, -103);
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s6\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s7\u00E9");
    EXPECT_EQ(rec->m_iScoreRef, 108);
  }
  {
    SCOPED_TRACE("stored version 3");
    const auto rec = LoadObject<CDATACIntroduction>(kCDATACIntroductionNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_iValue, -103);
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s6\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s7\u00E9");
    EXPECT_EQ(rec->m_iScoreRef, 108);
  }
  {
    SCOPED_TRACE("stored version 1");
    // LoadObject creates a new record, so the field absent from version 1 holds the value from
    // construction.
    const auto rec = LoadObject<CDATACIntroduction>(kCDATACIntroductionV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_iValue, -103);
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s6\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s7\u00E9");
    EXPECT_EQ(rec->m_iScoreRef, 0);
    // Saving the loaded record again shows that the old version number is not carried over into
    // the new bytes.
    ExpectBytes(StoreObject(*rec), kCDATACIntroductionV1WrittenBack);
  }
}

// m_iScoreRef starts at 0, and that is also the value an old record reports, so the two tests have
// to be changed together if the default changes.
TEST(RecordBytes, CDATACIntroductionInitialValues) {
  CDATACIntroduction rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_iScoreRef, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_iScoreRef, 0);
  ExpectUnstoredMembersCleared(rec);
}

// The largest text record up to this point: 18 fields in 204 bytes, of which 14 are strings. Six
// strings have three characters and eight have four, as their position needs two digits from 10
// on.
const Fixture kCDATACMatchItExersizesV1 = {
    "ffff010016004344415441434d6174636849744578657273697a6573",  // new class CDATACMatchItExersizes, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strSoundName
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "fffeff0373003600e900",  // m_strPictureName
    "fffeff0373003700e900",  // m_strText3
    "6c000000",  // m_iValue2
    "fffeff0373003900e900",  // m_strText4
    "fffeff04730031003000e900",  // m_strText5
    "6f000000",  // m_iValue3
    "fffeff04730031003200e900",  // m_strSoundName2
    "fffeff04730031003300e900",  // m_strText6
    "fffeff04730031003400e900",  // m_strText7
    "fffeff04730031003500e900",  // m_strPictureName2
    "fffeff04730031003600e900",  // m_strText8
    "fffeff04730031003700e900",  // m_strText9
    "fffeff04730031003800e900",  // m_strText10
};
// Repeats the 18 fields under version 2. With so many strings the check for leftover bytes is a
// strong one, as one skipped field would leave at least 4 bytes.
const Fixture kCDATACMatchItExersizesNewer = {
    "ffff010016004344415441434d6174636849744578657273697a6573",  // new class CDATACMatchItExersizes, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strSoundName
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "fffeff0373003600e900",  // m_strPictureName
    "fffeff0373003700e900",  // m_strText3
    "6c000000",  // m_iValue2
    "fffeff0373003900e900",  // m_strText4
    "fffeff04730031003000e900",  // m_strText5
    "6f000000",  // m_iValue3
    "fffeff04730031003200e900",  // m_strSoundName2
    "fffeff04730031003300e900",  // m_strText6
    "fffeff04730031003400e900",  // m_strText7
    "fffeff04730031003500e900",  // m_strPictureName2
    "fffeff04730031003600e900",  // m_strText8
    "fffeff04730031003700e900",  // m_strText9
    "fffeff04730031003800e900",  // m_strText10
};

// The record seems to hold two similar halves, each with a sound, a picture and texts. The
// position in each value tells, for instance, m_strSoundName (3) from m_strSoundName2 (12).
void Fill(CDATACMatchItExersizes& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_strSoundName = L"s3\u00E9";
  rec.m_strText = L"s4\u00E9";
  rec.m_strText2 = L"s5\u00E9";
  rec.m_strPictureName = L"s6\u00E9";
  rec.m_strText3 = L"s7\u00E9";
  rec.m_iValue2 = 108;
  rec.m_strText4 = L"s9\u00E9";
  rec.m_strText5 = L"s10\u00E9";
  rec.m_iValue3 = 111;
  rec.m_strSoundName2 = L"s12\u00E9";
  rec.m_strText6 = L"s13\u00E9";
  rec.m_strText7 = L"s14\u00E9";
  // The second picture name comes after m_strText7, at position 15, so its place is not parallel
  // to the first, which stands two places after m_strText.
  rec.m_strPictureName2 = L"s15\u00E9";
  rec.m_strText8 = L"s16\u00E9";
  rec.m_strText9 = L"s17\u00E9";
  rec.m_strText10 = L"s18\u00E9";
  MarkUnstoredMembers(rec);
}

// Landmarks in the stored bytes: the first picture name is at offset 70, m_iValue3 at 116, the
// second sound name at 120 and m_strText10 at 192.
TEST(RecordBytes, CDATACMatchItExersizesStored) {
  CDATACMatchItExersizes rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACMatchItExersizesV1);
}

// m_iValue2 and m_iValue3 lie between strings and act as checkpoints: they read 108 and 111 just
// when the strings before them were taken at full length.
TEST(RecordBytes, CDATACMatchItExersizesRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACMatchItExersizes>(kCDATACMatchItExersizesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strSoundName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s7\u00E9");
    EXPECT_EQ(rec->m_iValue2, 108);
    EXPECT_EQ(rec->m_strText4, L"s9\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s10\u00E9");
    EXPECT_EQ(rec->m_iValue3, 111);
    EXPECT_EQ(rec->m_strSoundName2, L"s12\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s13\u00E9");
    EXPECT_EQ(rec->m_strText7, L"s14\u00E9");
    EXPECT_EQ(rec->m_strPictureName2, L"s15\u00E9");
    EXPECT_EQ(rec->m_strText8, L"s16\u00E9");
    EXPECT_EQ(rec->m_strText9, L"s17\u00E9");
    EXPECT_EQ(rec->m_strText10, L"s18\u00E9");
  }
  {
    // Uses the same expectations as the block above, since version 2 brings no field of its own.
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACMatchItExersizes>(kCDATACMatchItExersizesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strSoundName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s7\u00E9");
    EXPECT_EQ(rec->m_iValue2, 108);
    EXPECT_EQ(rec->m_strText4, L"s9\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s10\u00E9");
    EXPECT_EQ(rec->m_iValue3, 111);
    EXPECT_EQ(rec->m_strSoundName2, L"s12\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s13\u00E9");
    EXPECT_EQ(rec->m_strText7, L"s14\u00E9");
    EXPECT_EQ(rec->m_strPictureName2, L"s15\u00E9");
    EXPECT_EQ(rec->m_strText8, L"s16\u00E9");
    EXPECT_EQ(rec->m_strText9, L"s17\u00E9");
    EXPECT_EQ(rec->m_strText10, L"s18\u00E9");
  }
}

// Eighteen comparisons per half. Fourteen of them are texts, which a Reset written by hand could
// easily skip, so each is named.
TEST(RecordBytes, CDATACMatchItExersizesInitialValues) {
  CDATACMatchItExersizes rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_strSoundName2, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  EXPECT_EQ(rec.m_strText7, L"");
  EXPECT_EQ(rec.m_strPictureName2, L"");
  EXPECT_EQ(rec.m_strText8, L"");
  EXPECT_EQ(rec.m_strText9, L"");
  EXPECT_EQ(rec.m_strText10, L"");
  // After this call no stored field holds its initial value, which gives the comparisons after
  // Reset their force.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_strSoundName2, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  EXPECT_EQ(rec.m_strText7, L"");
  EXPECT_EQ(rec.m_strPictureName2, L"");
  EXPECT_EQ(rec.m_strText8, L"");
  EXPECT_EQ(rec.m_strText9, L"");
  EXPECT_EQ(rec.m_strText10, L"");
  ExpectUnstoredMembersCleared(rec);
}

// 83 bytes: 21 of class description, the version, two integers and five strings that begin at
// offset 33.
const Fixture kCDATACQuestionsV1 = {
    "ffff01000f004344415441435175657374696f6e73",  // new class CDATACQuestions, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strSoundName
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "fffeff0373003600e900",  // m_strText3
    "fffeff0373003700e900",  // m_strSoundName2
};
// A stored version of 2 must neither raise an error nor change how the five strings are read.
const Fixture kCDATACQuestionsNewer = {
    "ffff01000f004344415441435175657374696f6e73",  // new class CDATACQuestions, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strSoundName
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "fffeff0373003600e900",  // m_strText3
    "fffeff0373003700e900",  // m_strSoundName2
};

// The two sound names frame the three texts, with s3 first and s7 last, so reading both sounds one
// after the other would be noticed.
void Fill(CDATACQuestions& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_strSoundName = L"s3\u00E9";
  rec.m_strText = L"s4\u00E9";
  rec.m_strText2 = L"s5\u00E9";
  rec.m_strText3 = L"s6\u00E9";
  rec.m_strSoundName2 = L"s7\u00E9";
  MarkUnstoredMembers(rec);
}

// m_strSoundName2 ends the record at offset 73. It is written last although its number pairs it
// with the field at offset 33.
TEST(RecordBytes, CDATACQuestionsStored) {
  CDATACQuestions rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACQuestionsV1);
}

// The five strings are equally long, so exchanged fields would keep the stream length right and
// show up in the text comparisons alone.
TEST(RecordBytes, CDATACQuestionsRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACQuestions>(kCDATACQuestionsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strSoundName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s6\u00E9");
    EXPECT_EQ(rec->m_strSoundName2, L"s7\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACQuestions>(kCDATACQuestionsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strSoundName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s6\u00E9");
    EXPECT_EQ(rec->m_strSoundName2, L"s7\u00E9");
  }
}

// Checks a new question and a used one after Reset against the same starting state, two zeros and
// five empty texts.
TEST(RecordBytes, CDATACQuestionsInitialValues) {
  CDATACQuestions rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strSoundName2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strSoundName2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The description needs 29 bytes for its 23-letter name. Two integers and two strings follow the
// version, and the record ends after 61 bytes.
const Fixture kCDATACReadingActivitiesV1 = {
    "ffff0100170043444154414352656164696e6741637469766974696573",  // new class CDATACReadingActivities, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iOrder
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};
// One changed byte at offset 29, the version, separates this table from the one above.
const Fixture kCDATACReadingActivitiesNewer = {
    "ffff0100170043444154414352656164696e6741637469766974696573",  // new class CDATACReadingActivities, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iOrder
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};

// m_iOrder is the second field and gets 102, in contrast to records in which the order number
// comes near the end.
void Fill(CDATACReadingActivities& rec) {
  rec.m_iID = 101;
  rec.m_iOrder = 102;
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  MarkUnstoredMembers(rec);
}

// The order number is expected directly behind the ID, at offset 37. Writing it after the texts
// would put a string prefix there.
TEST(RecordBytes, CDATACReadingActivitiesStored) {
  CDATACReadingActivities rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACReadingActivitiesV1);
}

// Reads the record from both tables and expects 101, 102 and the two texts each time, with no
// bytes left over.
TEST(RecordBytes, CDATACReadingActivitiesRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACReadingActivities>(kCDATACReadingActivitiesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iOrder, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACReadingActivities>(kCDATACReadingActivitiesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iOrder, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
}

// A record taken from storage and then Reset must not keep its order number, so 0 is asked for
// again after 102 was set.
TEST(RecordBytes, CDATACReadingActivitiesInitialValues) {
  CDATACReadingActivities rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Seven integers and no string: 24 bytes of description and version plus 28 bytes of values make
// 52.
const Fixture kCDATACSimAOACTV1 = {
    "ffff01000e0043444154414353696d414f414354",  // new class CDATACSimAOACT, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue1
    "99ffffff",  // m_iValue2
    "68000000",  // m_iValue3
    "69000000",  // m_iValue4
    "96ffffff",  // m_iValue5
    "6b000000",  // m_iValue6
};
// Since the fields have a fixed width, the version word at offset 20 is the one place where the
// two tables differ.
const Fixture kCDATACSimAOACTNewer = {
    "ffff01000e0043444154414353696d414f414354",  // new class CDATACSimAOACT, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue1
    "99ffffff",  // m_iValue2
    "68000000",  // m_iValue3
    "69000000",  // m_iValue4
    "96ffffff",  // m_iValue5
    "6b000000",  // m_iValue6
};

// In this class the number in the field name is one less than the position: m_iValue1 is second in
// the stream and gets 102, m_iValue6 is seventh and gets 107.
void Fill(CDATACSimAOACT& rec) {
  rec.m_iID = 101;
  rec.m_iValue1 = 102;
  rec.m_iValue2 = -103;
  rec.m_iValue3 = 104;
  rec.m_iValue4 = 105;
  rec.m_iValue5 = -106;
  rec.m_iValue6 = 107;
  MarkUnstoredMembers(rec);
}

// Field n of the record lies at offset 24 + 4(n - 1), so a reported offset of 44 means the sixth
// field, m_iValue5.
TEST(RecordBytes, CDATACSimAOACTStored) {
  CDATACSimAOACT rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACSimAOACTV1);
}

// Two of the seven values are negative, at positions 3 and 6, which checks sign handling in the
// middle of the run and near its end.
TEST(RecordBytes, CDATACSimAOACTRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACSimAOACT>(kCDATACSimAOACTV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue1, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_iValue3, 104);
    EXPECT_EQ(rec->m_iValue4, 105);
    EXPECT_EQ(rec->m_iValue5, -106);
    EXPECT_EQ(rec->m_iValue6, 107);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACSimAOACT>(kCDATACSimAOACTNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue1, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_iValue3, 104);
    EXPECT_EQ(rec->m_iValue4, 105);
    EXPECT_EQ(rec->m_iValue5, -106);
    EXPECT_EQ(rec->m_iValue6, 107);
  }
}

// Six numbered values and the ID start at 0. The numbered fields are easy to miscount, so each has
// its own line in both halves.
TEST(RecordBytes, CDATACSimAOACTInitialValues) {
  CDATACSimAOACT rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  EXPECT_EQ(rec.m_iValue6, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  EXPECT_EQ(rec.m_iValue6, 0);
  ExpectUnstoredMembersCleared(rec);
}

// Close to CDATACSimAOACT but 58 bytes long: the seventh field is a string of 10 bytes in place of
// an integer of 4.
const Fixture kCDATACSimAOSRCV1 = {
    "ffff01000e0043444154414353696d414f535243",  // new class CDATACSimAOSRC, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue1
    "99ffffff",  // m_iValue2
    "68000000",  // m_iValue3
    "69000000",  // m_iValue4
    "96ffffff",  // m_iValue5
    "fffeff0373003700e900",  // m_strText
};
// A higher version with the same seven fields; the string at the end must still be read
// completely.
const Fixture kCDATACSimAOSRCNewer = {
    "ffff01000e0043444154414353696d414f535243",  // new class CDATACSimAOSRC, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue1
    "99ffffff",  // m_iValue2
    "68000000",  // m_iValue3
    "69000000",  // m_iValue4
    "96ffffff",  // m_iValue5
    "fffeff0373003700e900",  // m_strText
};

// The first six values equal those used for CDATACSimAOACT, and the class name plus the last field
// keep the two records apart.
void Fill(CDATACSimAOSRC& rec) {
  rec.m_iID = 101;
  rec.m_iValue1 = 102;
  rec.m_iValue2 = -103;
  rec.m_iValue3 = 104;
  rec.m_iValue4 = 105;
  rec.m_iValue5 = -106;
  rec.m_strText = L"s7\u00E9";
  MarkUnstoredMembers(rec);
}

// The class name in the description differs from CDATACSimAOACT in its last three letters, 53 52
// 43 at offset 17, and this comparison covers them.
TEST(RecordBytes, CDATACSimAOSRCStored) {
  CDATACSimAOSRC rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACSimAOSRCV1);
}

// LoadObject passes the expected runtime class to the archive, so a stream describing the sister
// class would not be accepted as this one.
TEST(RecordBytes, CDATACSimAOSRCRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACSimAOSRC>(kCDATACSimAOSRCV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue1, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_iValue3, 104);
    EXPECT_EQ(rec->m_iValue4, 105);
    EXPECT_EQ(rec->m_iValue5, -106);
    EXPECT_EQ(rec->m_strText, L"s7\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACSimAOSRC>(kCDATACSimAOSRCNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue1, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_iValue3, 104);
    EXPECT_EQ(rec->m_iValue4, 105);
    EXPECT_EQ(rec->m_iValue5, -106);
    EXPECT_EQ(rec->m_strText, L"s7\u00E9");
  }
}

// Six integers at 0 and one empty text are expected from the constructor and from Reset alike.
TEST(RecordBytes, CDATACSimAOSRCInitialValues) {
  CDATACSimAOSRC rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  EXPECT_EQ(rec.m_strText, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  EXPECT_EQ(rec.m_strText, L"");
  ExpectUnstoredMembersCleared(rec);
}

// 26 fields in 152 bytes, 23 integers and three strings. The order in the stream does not follow
// the numbers in the names: m_iValue2 comes second, m_iValue1 not before position 14.
const Fixture kCDATACSimSTATEV1 = {
    "ffff01000e0043444154414353696d5354415445",  // new class CDATACSimSTATE, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue2
    "99ffffff",  // m_iSTATE_ID
    "68000000",  // m_iValue6
    "69000000",  // m_iMaxLoops
    "96ffffff",  // m_iValue10
    "6b000000",  // m_iValue12
    "6c000000",  // m_iStateType
    "93ffffff",  // m_iNextState
    "6e000000",  // m_iValue18
    "6f000000",  // m_iValue20
    "fffeff04730031003200e900",  // m_strText1
    "71000000",  // m_iValue21
    "72000000",  // m_iValue1
    "8dffffff",  // m_iValue3
    "74000000",  // m_iValue5
    "75000000",  // m_iValue7
    "8affffff",  // m_iValue9
    "77000000",  // m_iValue11
    "78000000",  // m_iValue13
    "87ffffff",  // m_iValue15
    "7a000000",  // m_iValue17
    "7b000000",  // m_iValue19
    "fffeff04730032003400e900",  // m_strText2
    "fffeff04730032003500e900",  // m_strText3
    "7e000000",  // m_iValue22
};
// The same 26 fields as version 2. With m_iValue22 as the last one, the stream has to be used up
// after 152 bytes.
const Fixture kCDATACSimSTATENewer = {
    "ffff01000e0043444154414353696d5354415445",  // new class CDATACSimSTATE, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue2
    "99ffffff",  // m_iSTATE_ID
    "68000000",  // m_iValue6
    "69000000",  // m_iMaxLoops
    "96ffffff",  // m_iValue10
    "6b000000",  // m_iValue12
    "6c000000",  // m_iStateType
    "93ffffff",  // m_iNextState
    "6e000000",  // m_iValue18
    "6f000000",  // m_iValue20
    "fffeff04730031003200e900",  // m_strText1
    "71000000",  // m_iValue21
    "72000000",  // m_iValue1
    "8dffffff",  // m_iValue3
    "74000000",  // m_iValue5
    "75000000",  // m_iValue7
    "8affffff",  // m_iValue9
    "77000000",  // m_iValue11
    "78000000",  // m_iValue13
    "87ffffff",  // m_iValue15
    "7a000000",  // m_iValue17
    "7b000000",  // m_iValue19
    "fffeff04730032003400e900",  // m_strText2
    "fffeff04730032003500e900",  // m_strText3
    "7e000000",  // m_iValue22
};

// Assignments follow the stream and not the field numbers, so this list can be compared line by
// line with the table of bytes.
void Fill(CDATACSimSTATE& rec) {
  rec.m_iID = 101;
  rec.m_iValue2 = 102;
  // The state's own number is the third field and is kept apart from the record ID in the first,
  // with -103 against 101.
  rec.m_iSTATE_ID = -103;
  rec.m_iValue6 = 104;
  rec.m_iMaxLoops = 105;
  rec.m_iValue10 = -106;
  rec.m_iValue12 = 107;
  rec.m_iStateType = 108;
  // The next state is stored as a signed integer, so a negative number comes through unchanged.
  rec.m_iNextState = -109;
  rec.m_iValue18 = 110;
  rec.m_iValue20 = 111;
  rec.m_strText1 = L"s12\u00E9";
  rec.m_iValue21 = 113;
  // From here on the fields with odd numbers follow, after the run of mostly even ones before
  // m_strText1.
  rec.m_iValue1 = 114;
  rec.m_iValue3 = -115;
  rec.m_iValue5 = 116;
  rec.m_iValue7 = 117;
  rec.m_iValue9 = -118;
  rec.m_iValue11 = 119;
  rec.m_iValue13 = 120;
  rec.m_iValue15 = -121;
  rec.m_iValue17 = 122;
  rec.m_iValue19 = 123;
  rec.m_strText2 = L"s24\u00E9";
  rec.m_strText3 = L"s25\u00E9";
  rec.m_iValue22 = 126;
  MarkUnstoredMembers(rec);
}

// Offsets of the strings: 68 for m_strText1, 124 for m_strText2 and 136 for m_strText3. The eleven
// integers before the first string occupy 24 to 67.
TEST(RecordBytes, CDATACSimSTATEStored) {
  CDATACSimSTATE rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACSimSTATEV1);
}

// The irregular field numbers make this record prone to exchanged assignments. Each value is
// unique across the 26 fields, so an exchange of two integers fails in two lines.
TEST(RecordBytes, CDATACSimSTATERead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACSimSTATE>(kCDATACSimSTATEV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue2, 102);
    EXPECT_EQ(rec->m_iSTATE_ID, -103);
    EXPECT_EQ(rec->m_iValue6, 104);
    EXPECT_EQ(rec->m_iMaxLoops, 105);
    EXPECT_EQ(rec->m_iValue10, -106);
    EXPECT_EQ(rec->m_iValue12, 107);
    EXPECT_EQ(rec->m_iStateType, 108);
    EXPECT_EQ(rec->m_iNextState, -109);
    EXPECT_EQ(rec->m_iValue18, 110);
    EXPECT_EQ(rec->m_iValue20, 111);
    EXPECT_EQ(rec->m_strText1, L"s12\u00E9");
    EXPECT_EQ(rec->m_iValue21, 113);
    EXPECT_EQ(rec->m_iValue1, 114);
    EXPECT_EQ(rec->m_iValue3, -115);
    EXPECT_EQ(rec->m_iValue5, 116);
    EXPECT_EQ(rec->m_iValue7, 117);
    EXPECT_EQ(rec->m_iValue9, -118);
    EXPECT_EQ(rec->m_iValue11, 119);
    EXPECT_EQ(rec->m_iValue13, 120);
    EXPECT_EQ(rec->m_iValue15, -121);
    // Position 21, and so negative like the other integers at positions divisible by three.
    EXPECT_EQ(rec->m_iValue17, 122);
    EXPECT_EQ(rec->m_iValue19, 123);
    EXPECT_EQ(rec->m_strText2, L"s24\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s25\u00E9");
    EXPECT_EQ(rec->m_iValue22, 126);
  }
  {
    // The second pass expects the values of the first, which shows that the version number does
    // not take part in choosing fields here.
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACSimSTATE>(kCDATACSimSTATENewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue2, 102);
    EXPECT_EQ(rec->m_iSTATE_ID, -103);
    EXPECT_EQ(rec->m_iValue6, 104);
    EXPECT_EQ(rec->m_iMaxLoops, 105);
    EXPECT_EQ(rec->m_iValue10, -106);
    EXPECT_EQ(rec->m_iValue12, 107);
    EXPECT_EQ(rec->m_iStateType, 108);
    EXPECT_EQ(rec->m_iNextState, -109);
    EXPECT_EQ(rec->m_iValue18, 110);
    EXPECT_EQ(rec->m_iValue20, 111);
    EXPECT_EQ(rec->m_strText1, L"s12\u00E9");
    EXPECT_EQ(rec->m_iValue21, 113);
    EXPECT_EQ(rec->m_iValue1, 114);
    EXPECT_EQ(rec->m_iValue3, -115);
    EXPECT_EQ(rec->m_iValue5, 116);
    EXPECT_EQ(rec->m_iValue7, 117);
    EXPECT_EQ(rec->m_iValue9, -118);
    EXPECT_EQ(rec->m_iValue11, 119);
    EXPECT_EQ(rec->m_iValue13, 120);
    EXPECT_EQ(rec->m_iValue15, -121);
    EXPECT_EQ(rec->m_iValue17, 122);
    EXPECT_EQ(rec->m_iValue19, 123);
    EXPECT_EQ(rec->m_strText2, L"s24\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s25\u00E9");
    EXPECT_EQ(rec->m_iValue22, 126);
  }
}

// All 23 integers start at 0, including m_iNextState and m_iMaxLoops, so no special mark for no
// next state or no limit is set by the constructor.
TEST(RecordBytes, CDATACSimSTATEInitialValues) {
  CDATACSimSTATE rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iSTATE_ID, 0);
  EXPECT_EQ(rec.m_iValue6, 0);
  EXPECT_EQ(rec.m_iMaxLoops, 0);
  EXPECT_EQ(rec.m_iValue10, 0);
  EXPECT_EQ(rec.m_iValue12, 0);
  EXPECT_EQ(rec.m_iStateType, 0);
  EXPECT_EQ(rec.m_iNextState, 0);
  EXPECT_EQ(rec.m_iValue18, 0);
  EXPECT_EQ(rec.m_iValue20, 0);
  EXPECT_EQ(rec.m_strText1, L"");
  EXPECT_EQ(rec.m_iValue21, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  EXPECT_EQ(rec.m_iValue7, 0);
  EXPECT_EQ(rec.m_iValue9, 0);
  EXPECT_EQ(rec.m_iValue11, 0);
  EXPECT_EQ(rec.m_iValue13, 0);
  EXPECT_EQ(rec.m_iValue15, 0);
  EXPECT_EQ(rec.m_iValue17, 0);
  EXPECT_EQ(rec.m_iValue19, 0);
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iValue22, 0);
  // Overwrites the 26 starting values before Reset. The strings get four characters each because
  // their positions have two digits.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iSTATE_ID, 0);
  EXPECT_EQ(rec.m_iValue6, 0);
  EXPECT_EQ(rec.m_iMaxLoops, 0);
  EXPECT_EQ(rec.m_iValue10, 0);
  EXPECT_EQ(rec.m_iValue12, 0);
  EXPECT_EQ(rec.m_iStateType, 0);
  EXPECT_EQ(rec.m_iNextState, 0);
  EXPECT_EQ(rec.m_iValue18, 0);
  EXPECT_EQ(rec.m_iValue20, 0);
  EXPECT_EQ(rec.m_strText1, L"");
  EXPECT_EQ(rec.m_iValue21, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  EXPECT_EQ(rec.m_iValue7, 0);
  EXPECT_EQ(rec.m_iValue9, 0);
  EXPECT_EQ(rec.m_iValue11, 0);
  EXPECT_EQ(rec.m_iValue13, 0);
  EXPECT_EQ(rec.m_iValue15, 0);
  EXPECT_EQ(rec.m_iValue17, 0);
  EXPECT_EQ(rec.m_iValue19, 0);
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iValue22, 0);
  ExpectUnstoredMembersCleared(rec);
}

// 126 bytes: four leading fields and then ten pairs of key and target. Pair k starts at offset 46
// + 8(k - 1), so the tenth lies at 118.
const Fixture kCDATACSimTRANSV1 = {
    "ffff01000e0043444154414353696d5452414e53",  // new class CDATACSimTRANS, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue1
    "99ffffff",  // m_iOwnerStateID
    "fffeff0373003400e900",  // m_strText
    "69000000",  // m_iKey1
    "96ffffff",  // m_iTarget1
    "6b000000",  // m_iKey2
    "6c000000",  // m_iTarget2
    "93ffffff",  // m_iKey3
    "6e000000",  // m_iTarget3
    "6f000000",  // m_iKey4
    "90ffffff",  // m_iTarget4
    "71000000",  // m_iKey5
    "72000000",  // m_iTarget5
    "8dffffff",  // m_iKey6
    "74000000",  // m_iTarget6
    "75000000",  // m_iKey7
    "8affffff",  // m_iTarget7
    "77000000",  // m_iKey8
    "78000000",  // m_iTarget8
    "87ffffff",  // m_iKey9
    "7a000000",  // m_iTarget9
    "7b000000",  // m_iKey10
    "84ffffff",  // m_iTarget10
};
// Version 2 of the same layout. The pairs have a fixed number and no count in front of them, so
// the reader relies on reading exactly ten.
const Fixture kCDATACSimTRANSNewer = {
    "ffff01000e0043444154414353696d5452414e53",  // new class CDATACSimTRANS, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue1
    "99ffffff",  // m_iOwnerStateID
    "fffeff0373003400e900",  // m_strText
    "69000000",  // m_iKey1
    "96ffffff",  // m_iTarget1
    "6b000000",  // m_iKey2
    "6c000000",  // m_iTarget2
    "93ffffff",  // m_iKey3
    "6e000000",  // m_iTarget3
    "6f000000",  // m_iKey4
    "90ffffff",  // m_iTarget4
    "71000000",  // m_iKey5
    "72000000",  // m_iTarget5
    "8dffffff",  // m_iKey6
    "74000000",  // m_iTarget6
    "75000000",  // m_iKey7
    "8affffff",  // m_iTarget7
    "77000000",  // m_iKey8
    "78000000",  // m_iTarget8
    "87ffffff",  // m_iKey9
    "7a000000",  // m_iTarget9
    "7b000000",  // m_iKey10
    "84ffffff",  // m_iTarget10
};

// Key and target of a pair get neighbouring numbers, 105 and -106 for the first, which shows the
// pairs are stored interleaved and not as ten keys followed by ten targets.
void Fill(CDATACSimTRANS& rec) {
  rec.m_iID = 101;
  rec.m_iValue1 = 102;
  // The owner state links the transition to a state; it is third in the stream here, the same
  // place m_iSTATE_ID has in CDATACSimSTATE.
  rec.m_iOwnerStateID = -103;
  rec.m_strText = L"s4\u00E9";
  rec.m_iKey1 = 105;
  rec.m_iTarget1 = -106;
  rec.m_iKey2 = 107;
  rec.m_iTarget2 = 108;
  rec.m_iKey3 = -109;
  rec.m_iTarget3 = 110;
  rec.m_iKey4 = 111;
  rec.m_iTarget4 = -112;
  rec.m_iKey5 = 113;
  rec.m_iTarget5 = 114;
  rec.m_iKey6 = -115;
  rec.m_iTarget6 = 116;
  rec.m_iKey7 = 117;
  rec.m_iTarget7 = -118;
  rec.m_iKey8 = 119;
  rec.m_iTarget8 = 120;
  rec.m_iKey9 = -121;
  rec.m_iTarget9 = 122;
  rec.m_iKey10 = 123;
  // The last target, position 24, stored as 84 FF FF FF, since 256 - 124 = 132 = 0x84.
  rec.m_iTarget10 = -124;
  MarkUnstoredMembers(rec);
}

// If the keys were written as one block, the first difference would appear at offset 50, where
// m_iTarget1 is expected.
TEST(RecordBytes, CDATACSimTRANSStored) {
  CDATACSimTRANS rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACSimTRANSV1);
}

// The single string stands before the pairs. A wrong length there would shift all twenty numbers,
// so failures in many lines at once point to m_strText.
TEST(RecordBytes, CDATACSimTRANSRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACSimTRANS>(kCDATACSimTRANSV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue1, 102);
    EXPECT_EQ(rec->m_iOwnerStateID, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_iKey1, 105);
    EXPECT_EQ(rec->m_iTarget1, -106);
    EXPECT_EQ(rec->m_iKey2, 107);
    EXPECT_EQ(rec->m_iTarget2, 108);
    EXPECT_EQ(rec->m_iKey3, -109);
    EXPECT_EQ(rec->m_iTarget3, 110);
    EXPECT_EQ(rec->m_iKey4, 111);
    EXPECT_EQ(rec->m_iTarget4, -112);
    EXPECT_EQ(rec->m_iKey5, 113);
    EXPECT_EQ(rec->m_iTarget5, 114);
    EXPECT_EQ(rec->m_iKey6, -115);
    EXPECT_EQ(rec->m_iTarget6, 116);
    EXPECT_EQ(rec->m_iKey7, 117);
    EXPECT_EQ(rec->m_iTarget7, -118);
    EXPECT_EQ(rec->m_iKey8, 119);
    EXPECT_EQ(rec->m_iTarget8, 120);
    EXPECT_EQ(rec->m_iKey9, -121);
    EXPECT_EQ(rec->m_iTarget9, 122);
    EXPECT_EQ(rec->m_iKey10, 123);
    EXPECT_EQ(rec->m_iTarget10, -124);
  }
  {
    // Accepts version 2 with the ten pairs unchanged; none of them may fall back to 0.
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACSimTRANS>(kCDATACSimTRANSNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue1, 102);
    EXPECT_EQ(rec->m_iOwnerStateID, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_iKey1, 105);
    EXPECT_EQ(rec->m_iTarget1, -106);
    EXPECT_EQ(rec->m_iKey2, 107);
    EXPECT_EQ(rec->m_iTarget2, 108);
    EXPECT_EQ(rec->m_iKey3, -109);
    EXPECT_EQ(rec->m_iTarget3, 110);
    EXPECT_EQ(rec->m_iKey4, 111);
    EXPECT_EQ(rec->m_iTarget4, -112);
    EXPECT_EQ(rec->m_iKey5, 113);
    EXPECT_EQ(rec->m_iTarget5, 114);
    EXPECT_EQ(rec->m_iKey6, -115);
    EXPECT_EQ(rec->m_iTarget6, 116);
    EXPECT_EQ(rec->m_iKey7, 117);
    EXPECT_EQ(rec->m_iTarget7, -118);
    EXPECT_EQ(rec->m_iKey8, 119);
    EXPECT_EQ(rec->m_iTarget8, 120);
    EXPECT_EQ(rec->m_iKey9, -121);
    EXPECT_EQ(rec->m_iTarget9, 122);
    EXPECT_EQ(rec->m_iKey10, 123);
    EXPECT_EQ(rec->m_iTarget10, -124);
  }
}

// Unused pairs are 0 in both key and target, which is the state of all ten pairs in a new record.
TEST(RecordBytes, CDATACSimTRANSInitialValues) {
  CDATACSimTRANS rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iOwnerStateID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iKey1, 0);
  EXPECT_EQ(rec.m_iTarget1, 0);
  EXPECT_EQ(rec.m_iKey2, 0);
  EXPECT_EQ(rec.m_iTarget2, 0);
  EXPECT_EQ(rec.m_iKey3, 0);
  EXPECT_EQ(rec.m_iTarget3, 0);
  EXPECT_EQ(rec.m_iKey4, 0);
  EXPECT_EQ(rec.m_iTarget4, 0);
  EXPECT_EQ(rec.m_iKey5, 0);
  EXPECT_EQ(rec.m_iTarget5, 0);
  EXPECT_EQ(rec.m_iKey6, 0);
  EXPECT_EQ(rec.m_iTarget6, 0);
  EXPECT_EQ(rec.m_iKey7, 0);
  EXPECT_EQ(rec.m_iTarget7, 0);
  EXPECT_EQ(rec.m_iKey8, 0);
  EXPECT_EQ(rec.m_iTarget8, 0);
  EXPECT_EQ(rec.m_iKey9, 0);
  EXPECT_EQ(rec.m_iTarget9, 0);
  EXPECT_EQ(rec.m_iKey10, 0);
  EXPECT_EQ(rec.m_iTarget10, 0);
  // Fills each of the ten pairs, so a Reset that stopped before the last pair would leave 123 and
  // -124 behind.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iOwnerStateID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iKey1, 0);
  EXPECT_EQ(rec.m_iTarget1, 0);
  EXPECT_EQ(rec.m_iKey2, 0);
  EXPECT_EQ(rec.m_iTarget2, 0);
  EXPECT_EQ(rec.m_iKey3, 0);
  EXPECT_EQ(rec.m_iTarget3, 0);
  EXPECT_EQ(rec.m_iKey4, 0);
  EXPECT_EQ(rec.m_iTarget4, 0);
  EXPECT_EQ(rec.m_iKey5, 0);
  EXPECT_EQ(rec.m_iTarget5, 0);
  EXPECT_EQ(rec.m_iKey6, 0);
  EXPECT_EQ(rec.m_iTarget6, 0);
  EXPECT_EQ(rec.m_iKey7, 0);
  EXPECT_EQ(rec.m_iTarget7, 0);
  EXPECT_EQ(rec.m_iKey8, 0);
  EXPECT_EQ(rec.m_iTarget8, 0);
  EXPECT_EQ(rec.m_iKey9, 0);
  EXPECT_EQ(rec.m_iTarget9, 0);
  EXPECT_EQ(rec.m_iKey10, 0);
  EXPECT_EQ(rec.m_iTarget10, 0);
  ExpectUnstoredMembersCleared(rec);
}

// With 222 bytes the longest single record in these tables. Twelve of its 26 fields are strings,
// stored in two groups: one with mostly even numbers, then the odd ones from m_strText3 on.
const Fixture kCDATACSimUTTERV1 = {
    "ffff01000e0043444154414353696d5554544552",  // new class CDATACSimUTTER, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue2
    "99ffffff",  // m_iValue4
    "68000000",  // m_iValue6
    "69000000",  // m_iValue8
    "96ffffff",  // m_iValue10
    "6b000000",  // m_iValue11
    "6c000000",  // m_iValue12
    "fffeff0373003900e900",  // m_strText1
    "6e000000",  // m_iValue13
    "fffeff04730031003100e900",  // m_strText2
    "fffeff04730031003200e900",  // m_strText4
    "fffeff04730031003300e900",  // m_strText6
    "fffeff04730031003400e900",  // m_strText8
    "fffeff04730031003500e900",  // m_strText10
    "fffeff04730031003600e900",  // m_strText12
    "75000000",  // m_iValue1
    "8affffff",  // m_iValue3
    "77000000",  // m_iValue5
    "78000000",  // m_iValue7
    "87ffffff",  // m_iValue9
    "fffeff04730032003200e900",  // m_strText3
    "fffeff04730032003300e900",  // m_strText5
    "fffeff04730032003400e900",  // m_strText7
    "fffeff04730032003500e900",  // m_strText9
    "fffeff04730032003600e900",  // m_strText11
};
// Repeats both groups of texts under version 2. The record ends with m_strText11, not with the
// highest numbered text.
const Fixture kCDATACSimUTTERNewer = {
    "ffff01000e0043444154414353696d5554544552",  // new class CDATACSimUTTER, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue2
    "99ffffff",  // m_iValue4
    "68000000",  // m_iValue6
    "69000000",  // m_iValue8
    "96ffffff",  // m_iValue10
    "6b000000",  // m_iValue11
    "6c000000",  // m_iValue12
    "fffeff0373003900e900",  // m_strText1
    "6e000000",  // m_iValue13
    "fffeff04730031003100e900",  // m_strText2
    "fffeff04730031003200e900",  // m_strText4
    "fffeff04730031003300e900",  // m_strText6
    "fffeff04730031003400e900",  // m_strText8
    "fffeff04730031003500e900",  // m_strText10
    "fffeff04730031003600e900",  // m_strText12
    "75000000",  // m_iValue1
    "8affffff",  // m_iValue3
    "77000000",  // m_iValue5
    "78000000",  // m_iValue7
    "87ffffff",  // m_iValue9
    "fffeff04730032003200e900",  // m_strText3
    "fffeff04730032003300e900",  // m_strText5
    "fffeff04730032003400e900",  // m_strText7
    "fffeff04730032003500e900",  // m_strText9
    "fffeff04730032003600e900",  // m_strText11
};

// m_strText1 is ninth and m_strText3 not before position 22; the values s9 and s22 keep that
// distance visible.
void Fill(CDATACSimUTTER& rec) {
  rec.m_iID = 101;
  rec.m_iValue2 = 102;
  rec.m_iValue4 = -103;
  rec.m_iValue6 = 104;
  rec.m_iValue8 = 105;
  rec.m_iValue10 = -106;
  rec.m_iValue11 = 107;
  rec.m_iValue12 = 108;
  rec.m_strText1 = L"s9\u00E9";
  rec.m_iValue13 = 110;
  rec.m_strText2 = L"s11\u00E9";
  rec.m_strText4 = L"s12\u00E9";
  rec.m_strText6 = L"s13\u00E9";
  rec.m_strText8 = L"s14\u00E9";
  rec.m_strText10 = L"s15\u00E9";
  rec.m_strText12 = L"s16\u00E9";
  // The odd-numbered values start here, between the two groups of texts, just as in CDATACSimSTATE
  // the odd numbers come second.
  rec.m_iValue1 = 117;
  rec.m_iValue3 = -118;
  rec.m_iValue5 = 119;
  rec.m_iValue7 = 120;
  rec.m_iValue9 = -121;
  rec.m_strText3 = L"s22\u00E9";
  rec.m_strText5 = L"s23\u00E9";
  rec.m_strText7 = L"s24\u00E9";
  rec.m_strText9 = L"s25\u00E9";
  rec.m_strText11 = L"s26\u00E9";
  MarkUnstoredMembers(rec);
}

// The first group of long strings runs from offset 70 to 141, the five integers from 142 to 161
// and the second group from 162 to the end.
TEST(RecordBytes, CDATACSimUTTERStored) {
  CDATACSimUTTER rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACSimUTTERV1);
}

// The five integers between the string groups separate them: if they read correctly, the first
// group was consumed at the right length.
TEST(RecordBytes, CDATACSimUTTERRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACSimUTTER>(kCDATACSimUTTERV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue2, 102);
    EXPECT_EQ(rec->m_iValue4, -103);
    EXPECT_EQ(rec->m_iValue6, 104);
    EXPECT_EQ(rec->m_iValue8, 105);
    EXPECT_EQ(rec->m_iValue10, -106);
    EXPECT_EQ(rec->m_iValue11, 107);
    EXPECT_EQ(rec->m_iValue12, 108);
    // The only text with a one-digit position, hence three characters, while the other eleven have
    // four.
    EXPECT_EQ(rec->m_strText1, L"s9\u00E9");
    EXPECT_EQ(rec->m_iValue13, 110);
    EXPECT_EQ(rec->m_strText2, L"s11\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s12\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s13\u00E9");
    EXPECT_EQ(rec->m_strText8, L"s14\u00E9");
    EXPECT_EQ(rec->m_strText10, L"s15\u00E9");
    EXPECT_EQ(rec->m_strText12, L"s16\u00E9");
    EXPECT_EQ(rec->m_iValue1, 117);
    EXPECT_EQ(rec->m_iValue3, -118);
    EXPECT_EQ(rec->m_iValue5, 119);
    EXPECT_EQ(rec->m_iValue7, 120);
    EXPECT_EQ(rec->m_iValue9, -121);
    EXPECT_EQ(rec->m_strText3, L"s22\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s23\u00E9");
    EXPECT_EQ(rec->m_strText7, L"s24\u00E9");
    EXPECT_EQ(rec->m_strText9, L"s25\u00E9");
    EXPECT_EQ(rec->m_strText11, L"s26\u00E9");
  }
  {
    // The check of bytes left over applies here too, so all five texts of the second group must be
    // read even though the version is unknown to the class.
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACSimUTTER>(kCDATACSimUTTERNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue2, 102);
    EXPECT_EQ(rec->m_iValue4, -103);
    EXPECT_EQ(rec->m_iValue6, 104);
    EXPECT_EQ(rec->m_iValue8, 105);
    EXPECT_EQ(rec->m_iValue10, -106);
    EXPECT_EQ(rec->m_iValue11, 107);
    EXPECT_EQ(rec->m_iValue12, 108);
    EXPECT_EQ(rec->m_strText1, L"s9\u00E9");
    EXPECT_EQ(rec->m_iValue13, 110);
    EXPECT_EQ(rec->m_strText2, L"s11\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s12\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s13\u00E9");
    EXPECT_EQ(rec->m_strText8, L"s14\u00E9");
    EXPECT_EQ(rec->m_strText10, L"s15\u00E9");
    EXPECT_EQ(rec->m_strText12, L"s16\u00E9");
    EXPECT_EQ(rec->m_iValue1, 117);
    EXPECT_EQ(rec->m_iValue3, -118);
    EXPECT_EQ(rec->m_iValue5, 119);
    EXPECT_EQ(rec->m_iValue7, 120);
    EXPECT_EQ(rec->m_iValue9, -121);
    EXPECT_EQ(rec->m_strText3, L"s22\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s23\u00E9");
    EXPECT_EQ(rec->m_strText7, L"s24\u00E9");
    EXPECT_EQ(rec->m_strText9, L"s25\u00E9");
    EXPECT_EQ(rec->m_strText11, L"s26\u00E9");
  }
}

// Fourteen integers at 0 and twelve empty texts, compared in stream order in both halves so the
// two lists can be set side by side.
TEST(RecordBytes, CDATACSimUTTERInitialValues) {
  CDATACSimUTTER rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  EXPECT_EQ(rec.m_iValue6, 0);
  EXPECT_EQ(rec.m_iValue8, 0);
  EXPECT_EQ(rec.m_iValue10, 0);
  EXPECT_EQ(rec.m_iValue11, 0);
  EXPECT_EQ(rec.m_iValue12, 0);
  EXPECT_EQ(rec.m_strText1, L"");
  EXPECT_EQ(rec.m_iValue13, 0);
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  EXPECT_EQ(rec.m_strText8, L"");
  EXPECT_EQ(rec.m_strText10, L"");
  EXPECT_EQ(rec.m_strText12, L"");
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  EXPECT_EQ(rec.m_iValue7, 0);
  EXPECT_EQ(rec.m_iValue9, 0);
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strText7, L"");
  EXPECT_EQ(rec.m_strText9, L"");
  EXPECT_EQ(rec.m_strText11, L"");
  // Gives the texts of both groups contents, so that a Reset covering just one group would be
  // found.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  EXPECT_EQ(rec.m_iValue6, 0);
  EXPECT_EQ(rec.m_iValue8, 0);
  EXPECT_EQ(rec.m_iValue10, 0);
  EXPECT_EQ(rec.m_iValue11, 0);
  EXPECT_EQ(rec.m_iValue12, 0);
  EXPECT_EQ(rec.m_strText1, L"");
  EXPECT_EQ(rec.m_iValue13, 0);
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  EXPECT_EQ(rec.m_strText8, L"");
  EXPECT_EQ(rec.m_strText10, L"");
  EXPECT_EQ(rec.m_strText12, L"");
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  EXPECT_EQ(rec.m_iValue7, 0);
  EXPECT_EQ(rec.m_iValue9, 0);
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strText7, L"");
  EXPECT_EQ(rec.m_strText9, L"");
  EXPECT_EQ(rec.m_strText11, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Two integers and four strings in 77 bytes. The sound name comes before the picture name here, at
// offsets 47 and 57.
const Fixture kCDATACStaticPromptsV1 = {
    "ffff0100130043444154414353746174696350726f6d707473",  // new class CDATACStaticPrompts, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iDragAndMatchID
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strSoundName
    "fffeff0373003500e900",  // m_strPictureName
    "fffeff0373003600e900",  // m_strText2
};
// A reader that refused versions above its own would fail on this table, whose contents are
// otherwise known to it.
const Fixture kCDATACStaticPromptsNewer = {
    "ffff0100130043444154414353746174696350726f6d707473",  // new class CDATACStaticPrompts, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iDragAndMatchID
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strSoundName
    "fffeff0373003500e900",  // m_strPictureName
    "fffeff0373003600e900",  // m_strText2
};

// Compared with CDATACDraggablePrompts this record has a sound name between text and picture, so
// the later strings have numbers one higher.
void Fill(CDATACStaticPrompts& rec) {
  rec.m_iID = 101;
  rec.m_iDragAndMatchID = 102;
  rec.m_strText = L"s3\u00E9";
  rec.m_strSoundName = L"s4\u00E9";
  rec.m_strPictureName = L"s5\u00E9";
  rec.m_strText2 = L"s6\u00E9";
  MarkUnstoredMembers(rec);
}

// The link to the exercise is expected at offset 33, directly behind the ID, as in the draggable
// prompts at 36 after their longer class name.
TEST(RecordBytes, CDATACStaticPromptsStored) {
  CDATACStaticPrompts rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACStaticPromptsV1);
}

// The sound and picture names are both short texts; s4 and s5 prove that each one reached its own
// field.
TEST(RecordBytes, CDATACStaticPromptsRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACStaticPrompts>(kCDATACStaticPromptsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iDragAndMatchID, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s6\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACStaticPrompts>(kCDATACStaticPromptsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iDragAndMatchID, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s6\u00E9");
  }
}

// m_iDragAndMatchID is 0 until a record is filled and again after Reset, so a reset prompt no
// longer refers to an exercise.
TEST(RecordBytes, CDATACStaticPromptsInitialValues) {
  CDATACStaticPrompts rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iDragAndMatchID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iDragAndMatchID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// 94 bytes with four strings in the middle, framed by two integers before and four after.
const Fixture kCDATACStoryAndActionV1 = {
    "ffff0100140043444154414353746f7279416e64416374696f6e",  // new class CDATACStoryAndAction, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iActivityID
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strWord
    "fffeff0373003500e900",  // m_strSoundID
    "fffeff0373003600e900",  // m_strPictureID
    "6b000000",  // m_iSoundFrame
    "6c000000",  // m_iPictureFrame
    "93ffffff",  // m_iValue
    "6e000000",  // m_iOrder
};
// The four integers behind the strings must still be read for version 2; stopping early would
// leave bytes for LoadObject to report.
const Fixture kCDATACStoryAndActionNewer = {
    "ffff0100140043444154414353746f7279416e64416374696f6e",  // new class CDATACStoryAndAction, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iActivityID
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strWord
    "fffeff0373003500e900",  // m_strSoundID
    "fffeff0373003600e900",  // m_strPictureID
    "6b000000",  // m_iSoundFrame
    "6c000000",  // m_iPictureFrame
    "93ffffff",  // m_iValue
    "6e000000",  // m_iOrder
};

// The sound and picture IDs are texts while their frames are integers, so s5 and s6 pair with 107
// and 108.
void Fill(CDATACStoryAndAction& rec) {
  rec.m_iID = 101;
  rec.m_iActivityID = 102;
  rec.m_strText = L"s3\u00E9";
  rec.m_strWord = L"s4\u00E9";
  rec.m_strSoundID = L"s5\u00E9";
  rec.m_strPictureID = L"s6\u00E9";
  rec.m_iSoundFrame = 107;
  rec.m_iPictureFrame = 108;
  rec.m_iValue = -109;
  rec.m_iOrder = 110;
  MarkUnstoredMembers(rec);
}

// The frames are stored as one group at offsets 78 and 82, apart from the names they belong to at
// 58 and 68.
TEST(RecordBytes, CDATACStoryAndActionStored) {
  CDATACStoryAndAction rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACStoryAndActionV1);
}

// The order number ends the record. It reads 110 when the nine fields before it were taken at
// their proper size.
TEST(RecordBytes, CDATACStoryAndActionRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACStoryAndAction>(kCDATACStoryAndActionV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iActivityID, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strWord, L"s4\u00E9");
    EXPECT_EQ(rec->m_strSoundID, L"s5\u00E9");
    EXPECT_EQ(rec->m_strPictureID, L"s6\u00E9");
    EXPECT_EQ(rec->m_iSoundFrame, 107);
    EXPECT_EQ(rec->m_iPictureFrame, 108);
    EXPECT_EQ(rec->m_iValue, -109);
    EXPECT_EQ(rec->m_iOrder, 110);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACStoryAndAction>(kCDATACStoryAndActionNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iActivityID, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strWord, L"s4\u00E9");
    EXPECT_EQ(rec->m_strSoundID, L"s5\u00E9");
    EXPECT_EQ(rec->m_strPictureID, L"s6\u00E9");
    EXPECT_EQ(rec->m_iSoundFrame, 107);
    EXPECT_EQ(rec->m_iPictureFrame, 108);
    EXPECT_EQ(rec->m_iValue, -109);
    EXPECT_EQ(rec->m_iOrder, 110);
  }
}

// IDs of type text are expected empty and the frames 0, which keeps the two kinds of starting
// value apart in one record.
TEST(RecordBytes, CDATACStoryAndActionInitialValues) {
  CDATACStoryAndAction rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iActivityID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strWord, L"");
  EXPECT_EQ(rec.m_strSoundID, L"");
  EXPECT_EQ(rec.m_strPictureID, L"");
  EXPECT_EQ(rec.m_iSoundFrame, 0);
  EXPECT_EQ(rec.m_iPictureFrame, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iOrder, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iActivityID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strWord, L"");
  EXPECT_EQ(rec.m_strSoundID, L"");
  EXPECT_EQ(rec.m_strPictureID, L"");
  EXPECT_EQ(rec.m_iSoundFrame, 0);
  EXPECT_EQ(rec.m_iPictureFrame, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iOrder, 0);
  ExpectUnstoredMembersCleared(rec);
}

// The class name has 30 letters, so the description takes 36 of the 68 bytes and the fields begin
// at offset 40.
const Fixture kCDATACStoryAndActionCharactersV1 = {
    "ffff01001e0043444154414353746f7279416e64416374696f6e43686172616374657273",  // new class CDATACStoryAndActionCharacters, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "99ffffff",  // m_iValue
    "fffeff0373003400e900",  // m_strPictureName
};
// Still no entry for m_iValue2, since a higher version number does not bring that member into the
// stream.
const Fixture kCDATACStoryAndActionCharactersNewer = {
    "ffff01001e0043444154414353746f7279416e64416374696f6e43686172616374657273",  // new class CDATACStoryAndActionCharacters, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "99ffffff",  // m_iValue
    "fffeff0373003400e900",  // m_strPictureName
};

// Four stored fields get position values; the fifth assignment stands outside the pattern on
// purpose.
void Fill(CDATACStoryAndActionCharacters& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_iValue = -103;
  rec.m_strPictureName = L"s4\u00E9";
  // An unmistakable number for a member that is not stored. As bytes it would be 67 12 00 00, and
  // no line of the table contains that.
  rec.m_iValue2 = 4711;
  MarkUnstoredMembers(rec);
}

// Storing ends after m_strPictureName. An additional integer would make 72 bytes, and ExpectBytes
// would report the two sizes.
TEST(RecordBytes, CDATACStoryAndActionCharactersStored) {
  CDATACStoryAndActionCharacters rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACStoryAndActionCharactersV1);
}

// Besides the four stored fields each block looks at m_iValue2, which the stream cannot have
// supplied.
TEST(RecordBytes, CDATACStoryAndActionCharactersRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACStoryAndActionCharacters>(kCDATACStoryAndActionCharactersV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_iValue, -103);
    EXPECT_EQ(rec->m_strPictureName, L"s4\u00E9");
    // 0 is the value from construction, as LoadObject made a new record and nothing was read into
    // this member.
    EXPECT_EQ(rec->m_iValue2, 0);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACStoryAndActionCharacters>(kCDATACStoryAndActionCharactersNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_iValue, -103);
    EXPECT_EQ(rec->m_strPictureName, L"s4\u00E9");
    EXPECT_EQ(rec->m_iValue2, 0);
  }
}

// The four stored fields are compared; the unstored members of the base are handled by the call at
// the end.
TEST(RecordBytes, CDATACStoryAndActionCharactersInitialValues) {
  CDATACStoryAndActionCharacters rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strPictureName, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strPictureName, L"");
  ExpectUnstoredMembersCleared(rec);
}

// 89 bytes, of which 50 belong to five strings in a row that start at offset 39.
const Fixture kCDATACVocabWordByWordV1 = {
    "ffff01001500434441544143566f636162576f72644279576f7264",  // new class CDATACVocabWordByWord, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
    "fffeff0373003600e900",  // m_strSoundName
    "fffeff0373003700e900",  // m_strSoundName2
};
// The version word at offset 27 is 2 here; the five strings behind it are the same as before.
const Fixture kCDATACVocabWordByWordNewer = {
    "ffff01001500434441544143566f636162576f72644279576f7264",  // new class CDATACVocabWordByWord, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
    "fffeff0373003600e900",  // m_strSoundName
    "fffeff0373003700e900",  // m_strSoundName2
};

// Three texts come first and two sound names after them, numbered s3 to s7 without a gap.
void Fill(CDATACVocabWordByWord& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  rec.m_strText3 = L"s5\u00E9";
  rec.m_strSoundName = L"s6\u00E9";
  rec.m_strSoundName2 = L"s7\u00E9";
  MarkUnstoredMembers(rec);
}

// The description spells the name with 0x15 = 21 letters. CDATACWordByWord shares the ending of
// this name, so the length word is the first place where the two would differ.
TEST(RecordBytes, CDATACVocabWordByWordStored) {
  CDATACVocabWordByWord rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACVocabWordByWordV1);
}

// Unlike CDATACHowDoYouSay, the two sound names are neighbours in the stream, so an exchange of
// them is the likeliest slip and is covered by s6 and s7.
TEST(RecordBytes, CDATACVocabWordByWordRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACVocabWordByWord>(kCDATACVocabWordByWordV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s6\u00E9");
    EXPECT_EQ(rec->m_strSoundName2, L"s7\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACVocabWordByWord>(kCDATACVocabWordByWordNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s6\u00E9");
    EXPECT_EQ(rec->m_strSoundName2, L"s7\u00E9");
  }
}

// Two integers and five texts must be at their starting state twice, once untouched and once after
// use.
TEST(RecordBytes, CDATACVocabWordByWordInitialValues) {
  CDATACVocabWordByWord rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strSoundName2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strSoundName2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The current form is version 2 with 17 fields and 148 bytes. m_iValue5 at offset 144 is the field
// that came with it.
const Fixture kCDATACVocabularyV2 = {
    "ffff01001000434441544143566f636162756c617279",  // new class CDATACVocabulary, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iHeadingID
    "68000000",  // m_iOrder
    "fffeff0373003500e900",  // m_strArticle
    "fffeff0373003600e900",  // m_strWord
    "fffeff0373003700e900",  // m_strText
    "fffeff0373003800e900",  // m_strText2
    "fffeff0373003900e900",  // m_strText3
    "6e000000",  // m_iValue2
    "fffeff04730031003100e900",  // m_strSoundName
    "fffeff04730031003200e900",  // m_strPictureName
    "71000000",  // m_iFlags
    "fffeff04730031003400e900",  // m_strText4
    "8dffffff",  // m_iValue3
    "74000000",  // m_iValue4
    "75000000",  // m_iValue5
};
// Version 3 with the field list of version 2, so m_iValue5 has to be read for versions above 2 as
// well and not for 2 alone.
const Fixture kCDATACVocabularyNewer = {
    "ffff01001000434441544143566f636162756c617279",  // new class CDATACVocabulary, schema 1
    "03000000",  // version 3
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iHeadingID
    "68000000",  // m_iOrder
    "fffeff0373003500e900",  // m_strArticle
    "fffeff0373003600e900",  // m_strWord
    "fffeff0373003700e900",  // m_strText
    "fffeff0373003800e900",  // m_strText2
    "fffeff0373003900e900",  // m_strText3
    "6e000000",  // m_iValue2
    "fffeff04730031003100e900",  // m_strSoundName
    "fffeff04730031003200e900",  // m_strPictureName
    "71000000",  // m_iFlags
    "fffeff04730031003400e900",  // m_strText4
    "8dffffff",  // m_iValue3
    "74000000",  // m_iValue4
    "75000000",  // m_iValue5
};
// Ends with m_iValue4 after 144 bytes. The reader has to look at the version before it asks for
// another integer.
const Fixture kCDATACVocabularyV1 = {
    "ffff01001000434441544143566f636162756c617279",  // new class CDATACVocabulary, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iHeadingID
    "68000000",  // m_iOrder
    "fffeff0373003500e900",  // m_strArticle
    "fffeff0373003600e900",  // m_strWord
    "fffeff0373003700e900",  // m_strText
    "fffeff0373003800e900",  // m_strText2
    "fffeff0373003900e900",  // m_strText3
    "6e000000",  // m_iValue2
    "fffeff04730031003100e900",  // m_strSoundName
    "fffeff04730031003200e900",  // m_strPictureName
    "71000000",  // m_iFlags
    "fffeff04730031003400e900",  // m_strText4
    "8dffffff",  // m_iValue3
    "74000000",  // m_iValue4
};
// Sixteen fields go out as they came in, the version rises to 2 and four zero bytes stand for
// m_iValue5.
const Fixture kCDATACVocabularyV1WrittenBack = {
    "ffff01001000434441544143566f636162756c617279",  // new class CDATACVocabulary, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iHeadingID
    "68000000",  // m_iOrder
    "fffeff0373003500e900",  // m_strArticle
    "fffeff0373003600e900",  // m_strWord
    "fffeff0373003700e900",  // m_strText
    "fffeff0373003800e900",  // m_strText2
    "fffeff0373003900e900",  // m_strText3
    "6e000000",  // m_iValue2
    "fffeff04730031003100e900",  // m_strSoundName
    "fffeff04730031003200e900",  // m_strPictureName
    "71000000",  // m_iFlags
    "fffeff04730031003400e900",  // m_strText4
    "8dffffff",  // m_iValue3
    "74000000",  // m_iValue4
    "00000000",  // m_iValue5
};

// The article and the word are separate strings next to each other, s5 and s6, so joining or
// exchanging them would change the bytes.
void Fill(CDATACVocabulary& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_iHeadingID = -103;
  rec.m_iOrder = 104;
  rec.m_strArticle = L"s5\u00E9";
  rec.m_strWord = L"s6\u00E9";
  rec.m_strText = L"s7\u00E9";
  rec.m_strText2 = L"s8\u00E9";
  rec.m_strText3 = L"s9\u00E9";
  rec.m_iValue2 = 110;
  rec.m_strSoundName = L"s11\u00E9";
  rec.m_strPictureName = L"s12\u00E9";
  // Written as a plain integer, so 113 must come back with all its bits and not be masked to known
  // flags.
  rec.m_iFlags = 113;
  rec.m_strText4 = L"s14\u00E9";
  rec.m_iValue3 = -115;
  rec.m_iValue4 = 116;
  rec.m_iValue5 = 117;
  MarkUnstoredMembers(rec);
}

// The strings begin at offset 42 and the flags lie at 120; the last three integers occupy 136 to
// 147.
TEST(RecordBytes, CDATACVocabularyStored) {
  CDATACVocabulary rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACVocabularyV2);
}

// Of the three stored versions two carry m_iValue5. The order of the blocks is current, newer,
// older.
TEST(RecordBytes, CDATACVocabularyRead) {
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACVocabulary>(kCDATACVocabularyV2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iHeadingID, -103);
    EXPECT_EQ(rec->m_iOrder, 104);
    EXPECT_EQ(rec->m_strArticle, L"s5\u00E9");
    EXPECT_EQ(rec->m_strWord, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText, L"s7\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s8\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s9\u00E9");
    EXPECT_EQ(rec->m_iValue2, 110);
    EXPECT_EQ(rec->m_strSoundName, L"s11\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s12\u00E9");
    EXPECT_EQ(rec->m_iFlags, 113);
    EXPECT_EQ(rec->m_strText4, L"s14\u00E9");
    EXPECT_EQ(rec->m_iValue3, -115);
    EXPECT_EQ(rec->m_iValue4, 116);
    // This field alone tells the blocks apart: 117 is expected for versions 2 and 3 and 0 for
    // version 1.
    EXPECT_EQ(rec->m_iValue5, 117);
  }
  {
    SCOPED_TRACE("stored version 3");
    const auto rec = LoadObject<CDATACVocabulary>(kCDATACVocabularyNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iHeadingID, -103);
    EXPECT_EQ(rec->m_iOrder, 104);
    EXPECT_EQ(rec->m_strArticle, L"s5\u00E9");
    EXPECT_EQ(rec->m_strWord, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText, L"s7\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s8\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s9\u00E9");
    EXPECT_EQ(rec->m_iValue2, 110);
    EXPECT_EQ(rec->m_strSoundName, L"s11\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s12\u00E9");
    EXPECT_EQ(rec->m_iFlags, 113);
    EXPECT_EQ(rec->m_strText4, L"s14\u00E9");
    EXPECT_EQ(rec->m_iValue3, -115);
    EXPECT_EQ(rec->m_iValue4, 116);
    EXPECT_EQ(rec->m_iValue5, 117);
  }
  {
    SCOPED_TRACE("stored version 1");
    // Loading 144 bytes must end without an error, which shows that the older layout is recognised
    // from its version word.
    const auto rec = LoadObject<CDATACVocabulary>(kCDATACVocabularyV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iHeadingID, -103);
    EXPECT_EQ(rec->m_iOrder, 104);
    EXPECT_EQ(rec->m_strArticle, L"s5\u00E9");
    EXPECT_EQ(rec->m_strWord, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText, L"s7\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s8\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s9\u00E9");
    EXPECT_EQ(rec->m_iValue2, 110);
    EXPECT_EQ(rec->m_strSoundName, L"s11\u00E9");
    EXPECT_EQ(rec->m_strPictureName, L"s12\u00E9");
    EXPECT_EQ(rec->m_iFlags, 113);
    EXPECT_EQ(rec->m_strText4, L"s14\u00E9");
    EXPECT_EQ(rec->m_iValue3, -115);
    EXPECT_EQ(rec->m_iValue4, 116);
    EXPECT_EQ(rec->m_iValue5, 0);
    // The rewritten record is longer than the one read, so a file with old vocabulary grows by 4
    // bytes per word when it is saved again.
    ExpectBytes(StoreObject(*rec), kCDATACVocabularyV1WrittenBack);
  }
}

// m_iValue5 is 0 in a new record. Records of version 1 depend on this, as their stream has no
// value for it.
TEST(RecordBytes, CDATACVocabularyInitialValues) {
  CDATACVocabulary rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iHeadingID, 0);
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_strArticle, L"");
  EXPECT_EQ(rec.m_strWord, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_iFlags, 0);
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  // Sets both the fields of version 1 and the later one, so Reset is tested on the complete
  // current record.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iHeadingID, 0);
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_strArticle, L"");
  EXPECT_EQ(rec.m_strWord, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strPictureName, L"");
  EXPECT_EQ(rec.m_iFlags, 0);
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_iValue4, 0);
  EXPECT_EQ(rec.m_iValue5, 0);
  ExpectUnstoredMembersCleared(rec);
}

// A 16-letter name, two integers and three strings give 64 bytes, the strings at offsets 34, 44
// and 54.
const Fixture kCDATACWordByWordV1 = {
    "ffff01001000434441544143576f72644279576f7264",  // new class CDATACWordByWord, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
};
// Holds the same fields under version 2, which must load with the same result as the current form.
const Fixture kCDATACWordByWordNewer = {
    "ffff01001000434441544143576f72644279576f7264",  // new class CDATACWordByWord, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
};

// Uses the same values for its first five fields as CDATACVocabWordByWord, a longer record with
// two sounds at its end.
void Fill(CDATACWordByWord& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  rec.m_strText3 = L"s5\u00E9";
  MarkUnstoredMembers(rec);
}

// The record must stop after m_strText3; the sound names of the related class have no place in
// these 64 bytes.
TEST(RecordBytes, CDATACWordByWordStored) {
  CDATACWordByWord rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATACWordByWordV1);
}

// Each of the three texts differs from its neighbour in one digit, enough to show that none was
// read twice or passed over.
TEST(RecordBytes, CDATACWordByWordRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATACWordByWord>(kCDATACWordByWordV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATACWordByWord>(kCDATACWordByWordNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
  }
}

// The two halves expect the same five values, so construction and Reset leave equal records as far
// as the stored fields go.
TEST(RecordBytes, CDATACWordByWordInitialValues) {
  CDATACWordByWord rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The 30-letter name makes the description 36 bytes long. One integer and three strings follow the
// version, 74 bytes in all.
const Fixture kCDATAGActivitiesImplementationV1 = {
    "ffff01001e0043444154414741637469766974696573496d706c656d656e746174696f6e",  // new class CDATAGActivitiesImplementation, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};
// Marks the known contents as version 2. The name of the class and the schema word 1 must stay,
// since the archive checks those on its own.
const Fixture kCDATAGActivitiesImplementationNewer = {
    "ffff01001e0043444154414741637469766974696573496d706c656d656e746174696f6e",  // new class CDATAGActivitiesImplementation, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};

// Only the ID is an integer, so the strings start with s2.
void Fill(CDATAGActivitiesImplementation& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  MarkUnstoredMembers(rec);
}

// Name and texts start at offsets 44, 54 and 64. Because of the long class name a difference below
// 36 lies in the description, not in a field.
TEST(RecordBytes, CDATAGActivitiesImplementationStored) {
  CDATAGActivitiesImplementation rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGActivitiesImplementationV1);
}

// The record is created from the class name in the stream, so this test also shows that the class
// can be made by name.
TEST(RecordBytes, CDATAGActivitiesImplementationRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGActivitiesImplementation>(kCDATAGActivitiesImplementationV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGActivitiesImplementation>(kCDATAGActivitiesImplementationNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
}

// The name is empty and the ID 0 at first. Both are overwritten by Fill, and Reset has to take
// them back together with the two texts.
TEST(RecordBytes, CDATAGActivitiesImplementationInitialValues) {
  CDATAGActivitiesImplementation rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// 99 bytes: five strings directly after the ID and three integers at the end. The name is as long
// as that of CDATACActivitiesManager and differs from it in its sixth letter.
const Fixture kCDATAGActivitiesManagerV1 = {
    "ffff01001700434441544147416374697669746965734d616e61676572",  // new class CDATAGActivitiesManager, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strText5
    "6b000000",  // m_iValue
    "6c000000",  // m_iValue2
    "93ffffff",  // m_iValue3
};
// Version 2 keeps the three integers at the end. They fill bytes 87 to 98 and have to be used up.
const Fixture kCDATAGActivitiesManagerNewer = {
    "ffff01001700434441544147416374697669746965734d616e61676572",  // new class CDATAGActivitiesManager, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strText5
    "6b000000",  // m_iValue
    "6c000000",  // m_iValue2
    "93ffffff",  // m_iValue3
};

// Although its name is close to CDATACActivitiesManager, this record shares just the ID in first
// place with it, so the two lists of values must not be exchanged.
void Fill(CDATAGActivitiesManager& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  rec.m_strText3 = L"s4\u00E9";
  rec.m_strText4 = L"s5\u00E9";
  rec.m_strText5 = L"s6\u00E9";
  rec.m_iValue = 107;
  rec.m_iValue2 = 108;
  rec.m_iValue3 = -109;
  MarkUnstoredMembers(rec);
}

// In the description byte 11 is 47, the letter G, where the related chapter class has 43, the
// letter C. The comparison therefore fails there if the wrong class is written.
TEST(RecordBytes, CDATAGActivitiesManagerStored) {
  CDATAGActivitiesManager rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGActivitiesManagerV1);
}

// m_iValue3 is the last field and negative, which tests the sign after a long run of strings.
TEST(RecordBytes, CDATAGActivitiesManagerRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGActivitiesManager>(kCDATAGActivitiesManagerV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s6\u00E9");
    EXPECT_EQ(rec->m_iValue, 107);
    EXPECT_EQ(rec->m_iValue2, 108);
    EXPECT_EQ(rec->m_iValue3, -109);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGActivitiesManager>(kCDATAGActivitiesManagerNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s6\u00E9");
    EXPECT_EQ(rec->m_iValue, 107);
    EXPECT_EQ(rec->m_iValue2, 108);
    EXPECT_EQ(rec->m_iValue3, -109);
  }
}

// Five texts and four integers are checked; there is no default other than empty and 0 in this
// class.
TEST(RecordBytes, CDATAGActivitiesManagerInitialValues) {
  CDATAGActivitiesManager rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  ExpectUnstoredMembersCleared(rec);
}

// One integer and four strings: 28 bytes of description, 4 of version and 44 of fields, 76
// together.
const Fixture kCDATAGActivityCategoryV1 = {
    "ffff01001600434441544147416374697669747943617465676f7279",  // new class CDATAGActivityCategory, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
};
// The four strings must be read for a version the class itself does not write.
const Fixture kCDATAGActivityCategoryNewer = {
    "ffff01001600434441544147416374697669747943617465676f7279",  // new class CDATAGActivityCategory, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
};

// Four strings with the numbers 2 to 5, equal in length, so the numbers alone show which is which.
void Fill(CDATAGActivityCategory& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  rec.m_strText3 = L"s5\u00E9";
  MarkUnstoredMembers(rec);
}

// m_strText3 occupies the last ten bytes from offset 66. A string written twice would make the
// record longer and fail on size.
TEST(RecordBytes, CDATAGActivityCategoryStored) {
  CDATAGActivityCategory rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGActivityCategoryV1);
}

// The values of both blocks are written out instead of being compared with each other, so a fault
// common to both readings would still be seen.
TEST(RecordBytes, CDATAGActivityCategoryRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGActivityCategory>(kCDATAGActivityCategoryV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGActivityCategory>(kCDATAGActivityCategoryNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
  }
}

// A category begins without name or texts, and Reset brings a filled one back to that.
TEST(RecordBytes, CDATAGActivityCategoryInitialValues) {
  CDATAGActivityCategory rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The layout resembles CDATACActivitiesManager with a title added between name and text. Eight
// fields and a 27-letter name give 87 bytes.
const Fixture kCDATAGAllChaptersActivitiesV1 = {
    "ffff01001b00434441544147416c6c436861707465727341637469766974696573",  // new class CDATAGAllChaptersActivities, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iImplementationID
    "99ffffff",  // m_iActivityType
    "fffeff0373003400e900",  // m_strName
    "fffeff0373003500e900",  // m_strTitle
    "fffeff0373003600e900",  // m_strText
    "6b000000",  // m_iOrder
    "6c000000",  // m_iValue
};
// Version 2 with the title in the same place, so the additional string does not depend on the
// version.
const Fixture kCDATAGAllChaptersActivitiesNewer = {
    "ffff01001b00434441544147416c6c436861707465727341637469766974696573",  // new class CDATAGAllChaptersActivities, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iImplementationID
    "99ffffff",  // m_iActivityType
    "fffeff0373003400e900",  // m_strName
    "fffeff0373003500e900",  // m_strTitle
    "fffeff0373003600e900",  // m_strText
    "6b000000",  // m_iOrder
    "6c000000",  // m_iValue
};

// The title is the fifth field and gets s5. In the chapter's record s5 belongs to m_strText, so a
// reader for the wrong layout would fail here.
void Fill(CDATAGAllChaptersActivities& rec) {
  rec.m_iID = 101;
  rec.m_iImplementationID = 102;
  rec.m_iActivityType = -103;
  rec.m_strName = L"s4\u00E9";
  rec.m_strTitle = L"s5\u00E9";
  rec.m_strText = L"s6\u00E9";
  rec.m_iOrder = 107;
  rec.m_iValue = 108;
  MarkUnstoredMembers(rec);
}

// The order and value at offsets 79 and 83 come after three strings. Both are positive here, as
// their positions are 7 and 8.
TEST(RecordBytes, CDATAGAllChaptersActivitiesStored) {
  CDATAGAllChaptersActivities rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGAllChaptersActivitiesV1);
}

// The activity type is read before the strings and must be -103, which keeps it apart from the two
// IDs in front of it.
TEST(RecordBytes, CDATAGAllChaptersActivitiesRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGAllChaptersActivities>(kCDATAGAllChaptersActivitiesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iImplementationID, 102);
    EXPECT_EQ(rec->m_iActivityType, -103);
    EXPECT_EQ(rec->m_strName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strTitle, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText, L"s6\u00E9");
    EXPECT_EQ(rec->m_iOrder, 107);
    EXPECT_EQ(rec->m_iValue, 108);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGAllChaptersActivities>(kCDATAGAllChaptersActivitiesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iImplementationID, 102);
    EXPECT_EQ(rec->m_iActivityType, -103);
    EXPECT_EQ(rec->m_strName, L"s4\u00E9");
    EXPECT_EQ(rec->m_strTitle, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText, L"s6\u00E9");
    EXPECT_EQ(rec->m_iOrder, 107);
    EXPECT_EQ(rec->m_iValue, 108);
  }
}

// Five integers and three texts. After Fill and Reset the title has to be empty like the other two
// texts.
TEST(RecordBytes, CDATAGAllChaptersActivitiesInitialValues) {
  CDATAGAllChaptersActivities rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iImplementationID, 0);
  EXPECT_EQ(rec.m_iActivityType, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strTitle, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iImplementationID, 0);
  EXPECT_EQ(rec.m_iActivityType, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strTitle, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  ExpectUnstoredMembersCleared(rec);
}

// Four strings lie between the ID and the order number, and the record takes 77 bytes.
const Fixture kCDATAGAudioResourceV1 = {
    "ffff01001300434441544147417564696f5265736f75726365",  // new class CDATAGAudioResource, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "96ffffff",  // m_iOrder
};
// Reads as version 2. The negative order number at the end shows again that the last four bytes
// were reached in step.
const Fixture kCDATAGAudioResourceNewer = {
    "ffff01001300434441544147417564696f5265736f75726365",  // new class CDATAGAudioResource, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "96ffffff",  // m_iOrder
};

// The order number stands in position 6 and is negative, whereas the strings before it just count
// up from s2 to s5.
void Fill(CDATAGAudioResource& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  rec.m_strText3 = L"s4\u00E9";
  rec.m_strText4 = L"s5\u00E9";
  rec.m_iOrder = -106;
  MarkUnstoredMembers(rec);
}

// m_iOrder is expected at offset 73 as 96 FF FF FF. Its first byte differs from FF, so it cannot
// be taken for another string prefix.
TEST(RecordBytes, CDATAGAudioResourceStored) {
  CDATAGAudioResource rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGAudioResourceV1);
}

// Four strings are read in a loop-like row, and the integer after them confirms where the last one
// ended.
TEST(RecordBytes, CDATAGAudioResourceRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGAudioResource>(kCDATAGAudioResourceV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_iOrder, -106);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGAudioResource>(kCDATAGAudioResourceNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_iOrder, -106);
  }
}

// The order is 0 for a new record and not -1 or a running number, and that holds after Reset as
// well.
TEST(RecordBytes, CDATAGAudioResourceInitialValues) {
  CDATAGAudioResource rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  ExpectUnstoredMembersCleared(rec);
}

// 80 bytes. m_iNumber stands at offset 36 between the name and the four texts, and the 12-letter
// class name keeps the description at 18 bytes.
const Fixture kCDATAGCourseV1 = {
    "ffff01000c00434441544147436f75727365",  // new class CDATAGCourse, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "99ffffff",  // m_iNumber
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "fffeff0373003600e900",  // m_strText3
    "fffeff0373003700e900",  // m_strText4
};
// The version word at offset 18 is 2, the 58 bytes behind it are unchanged.
const Fixture kCDATAGCourseNewer = {
    "ffff01000c00434441544147436f75727365",  // new class CDATAGCourse, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "99ffffff",  // m_iNumber
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "fffeff0373003600e900",  // m_strText3
    "fffeff0373003700e900",  // m_strText4
};

// The ID and m_iNumber are two separate numbers, set to 101 and -103 so that neither can pass for
// the other.
void Fill(CDATAGCourse& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_iNumber = -103;
  rec.m_strText = L"s4\u00E9";
  rec.m_strText2 = L"s5\u00E9";
  rec.m_strText3 = L"s6\u00E9";
  rec.m_strText4 = L"s7\u00E9";
  MarkUnstoredMembers(rec);
}

// The number has to follow the name directly. Placing it behind the ID would show at offset 26,
// where the name's prefix FF is expected.
TEST(RecordBytes, CDATAGCourseStored) {
  CDATAGCourse rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGCourseV1);
}

// The four texts at the end have no integer behind them, so it is the leftover check in LoadObject
// that proves they were read to the last byte.
TEST(RecordBytes, CDATAGCourseRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGCourse>(kCDATAGCourseV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_iNumber, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s7\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGCourse>(kCDATAGCourseNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_iNumber, -103);
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s7\u00E9");
  }
}

// A course starts with number 0, no name and no texts, which is also what a record filled and
// Reset must show.
TEST(RecordBytes, CDATAGCourseInitialValues) {
  CDATAGCourse rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_iNumber, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_iNumber, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The current form, version 4, has 13 fields in 121 bytes. Each array is a 32-bit count and its
// elements, so m_arrTracks with 9 and 4294967295 takes 12 bytes and m_arrValues with three
// elements takes 16.
const Fixture kCDATAGCourseItemsV4 = {
    "ffff01001100434441544147436f757273654974656d73",  // new class CDATAGCourseItems, schema 1
    "04000000",  // version 4
    "65000000",  // m_iID
    "66000000",  // m_iItemType
    "fffeff04310032007800e900",  // m_strName
    "68000000",  // m_iOrder
    "69000000",  // m_iValue
    "fffeff0373003600e900",  // m_strTitle
    "6b000000",  // m_iItemVersion
    "6c000000",  // m_iLevelType
    "0200000009000000ffffffff",  // m_arrTracks
    "030000000a0000000b000000ffffffff",  // m_arrValues
    "fffeff04730031003100e900",  // m_strGoals
    "90ffffff",  // m_iLevel
    "71000000",  // m_iReserved
};
// Version 5 repeats the fields of version 4. The tests for m_iLevel must therefore ask whether the
// version is at least 4, not whether it equals 4.
const Fixture kCDATAGCourseItemsNewer = {
    "ffff01001100434441544147436f757273654974656d73",  // new class CDATAGCourseItems, schema 1
    "05000000",  // version 5
    "65000000",  // m_iID
    "66000000",  // m_iItemType
    "fffeff04310032007800e900",  // m_strName
    "68000000",  // m_iOrder
    "69000000",  // m_iValue
    "fffeff0373003600e900",  // m_strTitle
    "6b000000",  // m_iItemVersion
    "6c000000",  // m_iLevelType
    "0200000009000000ffffffff",  // m_arrTracks
    "030000000a0000000b000000ffffffff",  // m_arrValues
    "fffeff04730031003100e900",  // m_strGoals
    "90ffffff",  // m_iLevel
    "71000000",  // m_iReserved
};
// The oldest form ends with the title and has 65 bytes. Seven later fields are absent and have to
// be supplied by the reader.
const Fixture kCDATAGCourseItemsV1 = {
    "ffff01001100434441544147436f757273654974656d73",  // new class CDATAGCourseItems, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iItemType
    "fffeff04310032007800e900",  // m_strName
    "68000000",  // m_iOrder
    "69000000",  // m_iValue
    "fffeff0373003600e900",  // m_strTitle
};
// The absent fields are written with their starting values 1 and 2 for item version and level
// type, two arrays of count 0 and an empty text. m_iLevel is 2 as well, although a new record has
// 0 there: it was taken from the level type.
const Fixture kCDATAGCourseItemsV1WrittenBack = {
    "ffff01001100434441544147436f757273654974656d73",  // new class CDATAGCourseItems, schema 1
    "04000000",  // version 4
    "65000000",  // m_iID
    "66000000",  // m_iItemType
    "fffeff04310032007800e900",  // m_strName
    "68000000",  // m_iOrder
    "69000000",  // m_iValue
    "fffeff0373003600e900",  // m_strTitle
    "01000000",  // m_iItemVersion
    "02000000",  // m_iLevelType
    "00000000",  // m_arrTracks
    "00000000",  // m_arrValues
    "fffeff00",  // m_strGoals
    "02000000",  // m_iLevel
    "00000000",  // m_iReserved
};
// Version 2 added the item version, the level type and both arrays, 36 bytes more than version 1,
// 101 in all.
const Fixture kCDATAGCourseItemsV2 = {
    "ffff01001100434441544147436f757273654974656d73",  // new class CDATAGCourseItems, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iItemType
    "fffeff04310032007800e900",  // m_strName
    "68000000",  // m_iOrder
    "69000000",  // m_iValue
    "fffeff0373003600e900",  // m_strTitle
    "6b000000",  // m_iItemVersion
    "6c000000",  // m_iLevelType
    "0200000009000000ffffffff",  // m_arrTracks
    "030000000a0000000b000000ffffffff",  // m_arrValues
};
// Here m_iLevel is written as 6C, which is 108, the value of m_iLevelType a few lines above. The
// empty m_strGoals takes the four bytes of a bare prefix.
const Fixture kCDATAGCourseItemsV2WrittenBack = {
    "ffff01001100434441544147436f757273654974656d73",  // new class CDATAGCourseItems, schema 1
    "04000000",  // version 4
    "65000000",  // m_iID
    "66000000",  // m_iItemType
    "fffeff04310032007800e900",  // m_strName
    "68000000",  // m_iOrder
    "69000000",  // m_iValue
    "fffeff0373003600e900",  // m_strTitle
    "6b000000",  // m_iItemVersion
    "6c000000",  // m_iLevelType
    "0200000009000000ffffffff",  // m_arrTracks
    "030000000a0000000b000000ffffffff",  // m_arrValues
    "fffeff00",  // m_strGoals
    "6c000000",  // m_iLevel
    "00000000",  // m_iReserved
};
// Version 3 added m_strGoals, 12 bytes with its four characters, which makes 113 bytes.
const Fixture kCDATAGCourseItemsV3 = {
    "ffff01001100434441544147436f757273654974656d73",  // new class CDATAGCourseItems, schema 1
    "03000000",  // version 3
    "65000000",  // m_iID
    "66000000",  // m_iItemType
    "fffeff04310032007800e900",  // m_strName
    "68000000",  // m_iOrder
    "69000000",  // m_iValue
    "fffeff0373003600e900",  // m_strTitle
    "6b000000",  // m_iItemVersion
    "6c000000",  // m_iLevelType
    "0200000009000000ffffffff",  // m_arrTracks
    "030000000a0000000b000000ffffffff",  // m_arrValues
    "fffeff04730031003100e900",  // m_strGoals
};
// Same length as the current form, 121 bytes, but m_iLevel repeats the level type 108 and
// m_iReserved is 0, whereas a filled record has -112 and 113.
const Fixture kCDATAGCourseItemsV3WrittenBack = {
    "ffff01001100434441544147436f757273654974656d73",  // new class CDATAGCourseItems, schema 1
    "04000000",  // version 4
    "65000000",  // m_iID
    "66000000",  // m_iItemType
    "fffeff04310032007800e900",  // m_strName
    "68000000",  // m_iOrder
    "69000000",  // m_iValue
    "fffeff0373003600e900",  // m_strTitle
    "6b000000",  // m_iItemVersion
    "6c000000",  // m_iLevelType
    "0200000009000000ffffffff",  // m_arrTracks
    "030000000a0000000b000000ffffffff",  // m_arrValues
    "fffeff04730031003100e900",  // m_strGoals
    "6c000000",  // m_iLevel
    "00000000",  // m_iReserved
};

// The name is the one text that does not follow the position pattern, because it has to begin with
// digits for the check of m_iNameNumber.
void Fill(CDATAGCourseItems& rec) {
  rec.m_iID = 101;
  rec.m_iItemType = 102;
  rec.m_strName = L"12x\u00E9";
  rec.m_iOrder = 104;
  rec.m_iValue = 105;
  rec.m_strTitle = L"s6\u00E9";
  rec.m_iItemVersion = 107;
  rec.m_iLevelType = 108;
  // 4294967295 is the largest 32-bit value and is stored as four FF bytes, so it shows that
  // elements are neither cut nor treated as signed. The outer brackets keep the commas of the list
  // together.
  rec.m_arrTracks = (CDWordArray{9u, 4294967295u});
  rec.m_arrValues = (CDWordArray{10u, 11u, 4294967295u});
  rec.m_strGoals = L"s11\u00E9";
  // Deliberately unlike m_iLevelType, so that the copy made for old records can be told from a
  // value that was really stored.
  rec.m_iLevel = -112;
  rec.m_iReserved = 113;
  MarkUnstoredMembers(rec);
}

// Stores in version 4. The arrays begin at offsets 73 and 85, the goals at 101 and the last two
// integers at 113.
TEST(RecordBytes, CDATAGCourseItemsStored) {
  CDATAGCourseItems rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGCourseItemsV4);
  EXPECT_EQ(rec.m_iNameNumber, 12);
}

// Five stored versions are read: current, newer, then 1, 2 and 3. Each step adds fields, and what
// is absent comes either from construction or, for m_iLevel, from m_iLevelType.
TEST(RecordBytes, CDATAGCourseItemsRead) {
  {
    SCOPED_TRACE("stored version 4");
    const auto rec = LoadObject<CDATAGCourseItems>(kCDATAGCourseItemsV4);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iItemType, 102);
    EXPECT_EQ(rec->m_strName, L"12x\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
    EXPECT_EQ(rec->m_iValue, 105);
    EXPECT_EQ(rec->m_strTitle, L"s6\u00E9");
    EXPECT_EQ(rec->m_iItemVersion, 107);
    EXPECT_EQ(rec->m_iLevelType, 108);
    EXPECT_EQ(rec->m_arrTracks, (CDWordArray{9u, 4294967295u}));
    EXPECT_EQ(rec->m_arrValues, (CDWordArray{10u, 11u, 4294967295u}));
    EXPECT_EQ(rec->m_strGoals, L"s11\u00E9");
    // A stored level is kept even though it differs from the level type, so the copy is made for
    // versions below 4 alone.
    EXPECT_EQ(rec->m_iLevel, -112);
    EXPECT_EQ(rec->m_iReserved, 113);
  }
  {
    SCOPED_TRACE("stored version 5");
    const auto rec = LoadObject<CDATAGCourseItems>(kCDATAGCourseItemsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iItemType, 102);
    EXPECT_EQ(rec->m_strName, L"12x\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
    EXPECT_EQ(rec->m_iValue, 105);
    EXPECT_EQ(rec->m_strTitle, L"s6\u00E9");
    EXPECT_EQ(rec->m_iItemVersion, 107);
    EXPECT_EQ(rec->m_iLevelType, 108);
    EXPECT_EQ(rec->m_arrTracks, (CDWordArray{9u, 4294967295u}));
    EXPECT_EQ(rec->m_arrValues, (CDWordArray{10u, 11u, 4294967295u}));
    EXPECT_EQ(rec->m_strGoals, L"s11\u00E9");
    // A record from a higher version keeps its own level too; replacing it by 108 would mean that
    // version 5 was treated as an old one.
    EXPECT_EQ(rec->m_iLevel, -112);
    EXPECT_EQ(rec->m_iReserved, 113);
  }
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGCourseItems>(kCDATAGCourseItemsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iItemType, 102);
    EXPECT_EQ(rec->m_strName, L"12x\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
    EXPECT_EQ(rec->m_iValue, 105);
    EXPECT_EQ(rec->m_strTitle, L"s6\u00E9");
    EXPECT_EQ(rec->m_iItemVersion, 1);
    EXPECT_EQ(rec->m_iLevelType, 2);
    EXPECT_EQ(rec->m_arrTracks, (CDWordArray{}));
    EXPECT_EQ(rec->m_arrValues, (CDWordArray{}));
    EXPECT_EQ(rec->m_strGoals, L"");
    // With the level type at its starting value 2, the copied level is 2. This is why the result
    // differs from the 0 of a new record.
    EXPECT_EQ(rec->m_iLevel, 2);
    EXPECT_EQ(rec->m_iReserved, 0);
    // Rewriting turns the 65 bytes read into 93, since the seven added fields have their shortest
    // forms.
    ExpectBytes(StoreObject(*rec), kCDATAGCourseItemsV1WrittenBack);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGCourseItems>(kCDATAGCourseItemsV2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iItemType, 102);
    EXPECT_EQ(rec->m_strName, L"12x\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
    EXPECT_EQ(rec->m_iValue, 105);
    EXPECT_EQ(rec->m_strTitle, L"s6\u00E9");
    EXPECT_EQ(rec->m_iItemVersion, 107);
    EXPECT_EQ(rec->m_iLevelType, 108);
    EXPECT_EQ(rec->m_arrTracks, (CDWordArray{9u, 4294967295u}));
    EXPECT_EQ(rec->m_arrValues, (CDWordArray{10u, 11u, 4294967295u}));
    EXPECT_EQ(rec->m_strGoals, L"");
    // The level type was read from the stream as 108 and the level follows it, so the copy must be
    // made after the level type is known.
    EXPECT_EQ(rec->m_iLevel, 108);
    EXPECT_EQ(rec->m_iReserved, 0);
    // The rewritten record stores the copied level as a field of its own, so the next load as
    // version 4 no longer depends on the copy.
    ExpectBytes(StoreObject(*rec), kCDATAGCourseItemsV2WrittenBack);
  }
  {
    SCOPED_TRACE("stored version 3");
    const auto rec = LoadObject<CDATAGCourseItems>(kCDATAGCourseItemsV3);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iItemType, 102);
    EXPECT_EQ(rec->m_strName, L"12x\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
    EXPECT_EQ(rec->m_iValue, 105);
    EXPECT_EQ(rec->m_strTitle, L"s6\u00E9");
    EXPECT_EQ(rec->m_iItemVersion, 107);
    EXPECT_EQ(rec->m_iLevelType, 108);
    EXPECT_EQ(rec->m_arrTracks, (CDWordArray{9u, 4294967295u}));
    EXPECT_EQ(rec->m_arrValues, (CDWordArray{10u, 11u, 4294967295u}));
    EXPECT_EQ(rec->m_strGoals, L"s11\u00E9");
    // Version 3 has the goals but still no level; the value 108 again comes from the level type.
    EXPECT_EQ(rec->m_iLevel, 108);
    EXPECT_EQ(rec->m_iReserved, 0);
    ExpectBytes(StoreObject(*rec), kCDATAGCourseItemsV3WrittenBack);
  }
}

// Two fields do not start at zero: the item version is 1 and the level type 2. m_iLevel is 0, as
// copying the level type is a matter of reading old records and not of construction.
TEST(RecordBytes, CDATAGCourseItemsInitialValues) {
  CDATAGCourseItems rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iItemType, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strTitle, L"");
  EXPECT_EQ(rec.m_iItemVersion, 1);
  EXPECT_EQ(rec.m_iLevelType, 2);
  EXPECT_EQ(rec.m_arrTracks, (CDWordArray{}));
  EXPECT_EQ(rec.m_arrValues, (CDWordArray{}));
  EXPECT_EQ(rec.m_strGoals, L"");
  EXPECT_EQ(rec.m_iLevel, 0);
  EXPECT_EQ(rec.m_iReserved, 0);
  // Fills both arrays as well, so Reset has to empty them and not merely set the numbers back.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iItemType, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strTitle, L"");
  // Reset must return to 1 and 2 here; setting the whole record to zero would not be enough.
  EXPECT_EQ(rec.m_iItemVersion, 1);
  EXPECT_EQ(rec.m_iLevelType, 2);
  EXPECT_EQ(rec.m_arrTracks, (CDWordArray{}));
  EXPECT_EQ(rec.m_arrValues, (CDWordArray{}));
  EXPECT_EQ(rec.m_strGoals, L"");
  EXPECT_EQ(rec.m_iLevel, 0);
  EXPECT_EQ(rec.m_iReserved, 0);
  ExpectUnstoredMembersCleared(rec);
}

// One integer and three strings after a 21-byte description and the version, 59 bytes in total.
const Fixture kCDATAGCrosswordV1 = {
    "ffff01000f0043444154414743726f7373776f7264",  // new class CDATAGCrossword, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strChapter
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};
// Under version 2 the chapter remains the first string, at offset 29.
const Fixture kCDATAGCrosswordNewer = {
    "ffff01000f0043444154414743726f7373776f7264",  // new class CDATAGCrossword, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strChapter
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};

// The chapter is stored as a text and gets s2, directly behind the ID.
void Fill(CDATAGCrossword& rec) {
  rec.m_iID = 101;
  rec.m_strChapter = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  MarkUnstoredMembers(rec);
}

// Chapter and texts have the same length, so an exchange of the chapter with m_strText would show
// at offset 35, the digit of the first string.
TEST(RecordBytes, CDATAGCrosswordStored) {
  CDATAGCrossword rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGCrosswordV1);
}

// The reader is tried on the current and on a higher version, and both times the chapter must be
// s2 and not an adjoining text.
TEST(RecordBytes, CDATAGCrosswordRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGCrossword>(kCDATAGCrosswordV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strChapter, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGCrossword>(kCDATAGCrosswordNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strChapter, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
}

// The chapter is empty in a new record, not a number 0, since the field is a text.
TEST(RecordBytes, CDATAGCrosswordInitialValues) {
  CDATAGCrossword rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Two strings lie between two integers and a run of four times. The 24-letter name brings the
// record to 78 bytes.
const Fixture kCDATAGCulturalMovieNotesV1 = {
    "ffff0100180043444154414743756c747572616c4d6f7669654e6f746573",  // new class CDATAGCulturalMovieNotes, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "69000000",  // m_iTime
    "96ffffff",  // m_iTime2
    "6b000000",  // m_iTime3
    "6c000000",  // m_iTime4
};
// Keeps the four times at the end of version 2, where they fill bytes 62 to 77.
const Fixture kCDATAGCulturalMovieNotesNewer = {
    "ffff0100180043444154414743756c747572616c4d6f7669654e6f746573",  // new class CDATAGCulturalMovieNotes, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "69000000",  // m_iTime
    "96ffffff",  // m_iTime2
    "6b000000",  // m_iTime3
    "6c000000",  // m_iTime4
};

// The times receive 105, -106, 107 and 108. They need not form sensible ranges, since storing does
// not judge them.
void Fill(CDATAGCulturalMovieNotes& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  rec.m_iTime = 105;
  rec.m_iTime2 = -106;
  rec.m_iTime3 = 107;
  rec.m_iTime4 = 108;
  MarkUnstoredMembers(rec);
}

// The first time is expected at offset 62 and each further one 4 bytes later, so a reported offset
// of 70 means m_iTime3.
TEST(RecordBytes, CDATAGCulturalMovieNotesStored) {
  CDATAGCulturalMovieNotes rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGCulturalMovieNotesV1);
}

// The times are read in the order of their numbers; distinct values show that no pair of them was
// exchanged.
TEST(RecordBytes, CDATAGCulturalMovieNotesRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGCulturalMovieNotes>(kCDATAGCulturalMovieNotesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_iTime, 105);
    EXPECT_EQ(rec->m_iTime2, -106);
    EXPECT_EQ(rec->m_iTime3, 107);
    EXPECT_EQ(rec->m_iTime4, 108);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGCulturalMovieNotes>(kCDATAGCulturalMovieNotesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_iTime, 105);
    EXPECT_EQ(rec->m_iTime2, -106);
    EXPECT_EQ(rec->m_iTime3, 107);
    EXPECT_EQ(rec->m_iTime4, 108);
  }
}

// Six integers start at 0, the four times among them, and two texts start empty.
TEST(RecordBytes, CDATAGCulturalMovieNotesInitialValues) {
  CDATAGCulturalMovieNotes rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iTime, 0);
  EXPECT_EQ(rec.m_iTime2, 0);
  EXPECT_EQ(rec.m_iTime3, 0);
  EXPECT_EQ(rec.m_iTime4, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iTime, 0);
  EXPECT_EQ(rec.m_iTime2, 0);
  EXPECT_EQ(rec.m_iTime3, 0);
  EXPECT_EQ(rec.m_iTime4, 0);
  ExpectUnstoredMembersCleared(rec);
}

// 54 bytes with two strings. The class name begins like that of the movie notes but is four
// letters shorter.
const Fixture kCDATAGCulturalMoviesV1 = {
    "ffff0100140043444154414743756c747572616c4d6f76696573",  // new class CDATAGCulturalMovies, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
};
// Just the version differs from the table above, so both must produce the same movie record.
const Fixture kCDATAGCulturalMoviesNewer = {
    "ffff0100140043444154414743756c747572616c4d6f76696573",  // new class CDATAGCulturalMovies, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
};

// The field positions end at 3, and the third is a text, so there is no negative value.
void Fill(CDATAGCulturalMovies& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  MarkUnstoredMembers(rec);
}

// The length word 14 00 at offset 4 counts 20 letters. It precedes the name, so a different class
// is noticed before its letters are compared.
TEST(RecordBytes, CDATAGCulturalMoviesStored) {
  CDATAGCulturalMovies rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGCulturalMoviesV1);
}

// Two strings of equal length follow the ID; their digits decide whether each went into the right
// field.
TEST(RecordBytes, CDATAGCulturalMoviesRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGCulturalMovies>(kCDATAGCulturalMoviesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGCulturalMovies>(kCDATAGCulturalMoviesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
  }
}

// After Fill the object holds an ID and two texts, and Reset must remove the three of them and the
// unstored keys.
TEST(RecordBytes, CDATAGCulturalMoviesInitialValues) {
  CDATAGCulturalMovies rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Like the crossword record it has an ID, a chapter and two texts; the longer class name makes it
// 63 bytes instead of 59.
const Fixture kCDATAGCulturalNotesV1 = {
    "ffff0100130043444154414743756c747572616c4e6f746573",  // new class CDATAGCulturalNotes, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strChapter
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};
// The number 2 at offset 25 must be accepted although the class writes 1.
const Fixture kCDATAGCulturalNotesNewer = {
    "ffff0100130043444154414743756c747572616c4e6f746573",  // new class CDATAGCulturalNotes, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strChapter
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};

// The values are the same as for the other records with a chapter and two texts. The class
// description is what distinguishes their bytes.
void Fill(CDATAGCulturalNotes& rec) {
  rec.m_iID = 101;
  rec.m_strChapter = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  MarkUnstoredMembers(rec);
}

// Compares the class name as well as the fields, which matters here because three record classes
// share this field list.
TEST(RecordBytes, CDATAGCulturalNotesStored) {
  CDATAGCulturalNotes rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGCulturalNotesV1);
}

// Asks the archive for this class by its runtime class, so a crossword record with the same fields
// would not be accepted in its place.
TEST(RecordBytes, CDATAGCulturalNotesRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGCulturalNotes>(kCDATAGCulturalNotesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strChapter, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGCulturalNotes>(kCDATAGCulturalNotesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strChapter, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
}

// An unfilled note has no chapter and no text; a used one must look the same after Reset.
TEST(RecordBytes, CDATAGCulturalNotesInitialValues) {
  CDATAGCulturalNotes rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Version 3 is the current form: an ID and eight strings in 110 bytes. The last three strings were
// added in two steps, one by version 2 and two by version 3.
const Fixture kCDATAGDictionaryV3 = {
    "ffff0100100043444154414744696374696f6e617279",  // new class CDATAGDictionary, schema 1
    "03000000",  // version 3
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strSoundName
    "fffeff0373003700e900",  // m_strText5
    "fffeff0373003800e900",  // m_strText6
    "fffeff0373003900e900",  // m_strText7
};
// Version 4 holds the fields of version 3. The three later strings must be read for it too, so the
// version has to be compared as at least 2 and at least 3.
const Fixture kCDATAGDictionaryNewer = {
    "ffff0100100043444154414744696374696f6e617279",  // new class CDATAGDictionary, schema 1
    "04000000",  // version 4
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strSoundName
    "fffeff0373003700e900",  // m_strText5
    "fffeff0373003800e900",  // m_strText6
    "fffeff0373003900e900",  // m_strText7
};
// The first form has five strings and ends with the sound name after 80 bytes.
const Fixture kCDATAGDictionaryV1 = {
    "ffff0100100043444154414744696374696f6e617279",  // new class CDATAGDictionary, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strSoundName
};
// Three empty strings are added, each as the bare prefix FF FE FF 00, so the record grows from 80
// to 92 bytes.
const Fixture kCDATAGDictionaryV1WrittenBack = {
    "ffff0100100043444154414744696374696f6e617279",  // new class CDATAGDictionary, schema 1
    "03000000",  // version 3
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strSoundName
    "fffeff00",  // m_strText5
    "fffeff00",  // m_strText6
    "fffeff00",  // m_strText7
};
// Adds m_strText5 alone and has 90 bytes. It checks that the two version steps are tested
// separately.
const Fixture kCDATAGDictionaryV2 = {
    "ffff0100100043444154414744696374696f6e617279",  // new class CDATAGDictionary, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strSoundName
    "fffeff0373003700e900",  // m_strText5
};
// m_strText5 keeps its contents while the two strings of version 3 are written empty, which makes
// 98 bytes.
const Fixture kCDATAGDictionaryV2WrittenBack = {
    "ffff0100100043444154414744696374696f6e617279",  // new class CDATAGDictionary, schema 1
    "03000000",  // version 3
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strSoundName
    "fffeff0373003700e900",  // m_strText5
    "fffeff00",  // m_strText6
    "fffeff00",  // m_strText7
};

// m_strSoundName lies between the fourth and fifth text because the later texts were put at the
// end of the stream.
void Fill(CDATAGDictionary& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  rec.m_strText3 = L"s4\u00E9";
  rec.m_strText4 = L"s5\u00E9";
  rec.m_strSoundName = L"s6\u00E9";
  rec.m_strText5 = L"s7\u00E9";
  rec.m_strText6 = L"s8\u00E9";
  rec.m_strText7 = L"s9\u00E9";
  MarkUnstoredMembers(rec);
}

// Stored as version 3. The strings added later start at offset 80, so a difference from there on
// concerns m_strText5 to m_strText7.
TEST(RecordBytes, CDATAGDictionaryStored) {
  CDATAGDictionary rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGDictionaryV3);
}

// Four stored versions are tried. The number of filled strings falls from eight to five in version
// 1 and to six in version 2.
TEST(RecordBytes, CDATAGDictionaryRead) {
  {
    SCOPED_TRACE("stored version 3");
    const auto rec = LoadObject<CDATAGDictionary>(kCDATAGDictionaryV3);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s7\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s8\u00E9");
    EXPECT_EQ(rec->m_strText7, L"s9\u00E9");
  }
  {
    SCOPED_TRACE("stored version 4");
    const auto rec = LoadObject<CDATAGDictionary>(kCDATAGDictionaryNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s7\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s8\u00E9");
    EXPECT_EQ(rec->m_strText7, L"s9\u00E9");
  }
  {
    SCOPED_TRACE("stored version 1");
    // The stream ends after the sound name; asking for a sixth string would raise an error and
    // give a null record.
    const auto rec = LoadObject<CDATAGDictionary>(kCDATAGDictionaryV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText5, L"");
    EXPECT_EQ(rec->m_strText6, L"");
    EXPECT_EQ(rec->m_strText7, L"");
    // The old record is written with version 3, so a later reader will look for all eight strings
    // and find them.
    ExpectBytes(StoreObject(*rec), kCDATAGDictionaryV1WrittenBack);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGDictionary>(kCDATAGDictionaryV2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s6\u00E9");
    // Present in version 2 and therefore filled, while the next two fields are still empty. A
    // single test for version 3 would lose this text.
    EXPECT_EQ(rec->m_strText5, L"s7\u00E9");
    EXPECT_EQ(rec->m_strText6, L"");
    EXPECT_EQ(rec->m_strText7, L"");
    // The written record contains one text from the stream and two empty ones behind it, in the
    // order of the current form.
    ExpectBytes(StoreObject(*rec), kCDATAGDictionaryV2WrittenBack);
  }
}

// Eight texts are empty at the start. For the last three this is also the value that records of
// older versions show.
TEST(RecordBytes, CDATAGDictionaryInitialValues) {
  CDATAGDictionary rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  EXPECT_EQ(rec.m_strText7, L"");
  // Covers the fields of all three versions, so Reset is not tested on the oldest part of the
  // record alone.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  EXPECT_EQ(rec.m_strText7, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Four integers and no text. The 23-letter name is longer than the 16 bytes of data it introduces,
// and the record has 49 bytes.
const Fixture kCDATAGDictionaryManagerV1 = {
    "ffff0100170043444154414744696374696f6e6172794d616e61676572",  // new class CDATAGDictionaryManager, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iWordID
    "99ffffff",  // m_iTopicID
    "68000000",  // m_iOrder
};
// As the record has a fixed length, a reader that took version 2 for a longer form would run past
// byte 49 and fail.
const Fixture kCDATAGDictionaryManagerNewer = {
    "ffff0100170043444154414744696374696f6e6172794d616e61676572",  // new class CDATAGDictionaryManager, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iWordID
    "99ffffff",  // m_iTopicID
    "68000000",  // m_iOrder
};

// The word and topic IDs are neighbours with values 102 and -103, which shows at once if the link
// were stored the other way round.
void Fill(CDATAGDictionaryManager& rec) {
  rec.m_iID = 101;
  rec.m_iWordID = 102;
  rec.m_iTopicID = -103;
  rec.m_iOrder = 104;
  MarkUnstoredMembers(rec);
}

// Topic and word lie at offsets 41 and 37. The order number ends the record at 48.
TEST(RecordBytes, CDATAGDictionaryManagerStored) {
  CDATAGDictionaryManager rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGDictionaryManagerV1);
}

// Reads four integers behind the version word; if the version were taken for the ID, m_iID would
// be 1 or 2 instead of 101.
TEST(RecordBytes, CDATAGDictionaryManagerRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGDictionaryManager>(kCDATAGDictionaryManagerV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iWordID, 102);
    EXPECT_EQ(rec->m_iTopicID, -103);
    EXPECT_EQ(rec->m_iOrder, 104);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGDictionaryManager>(kCDATAGDictionaryManagerNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iWordID, 102);
    EXPECT_EQ(rec->m_iTopicID, -103);
    EXPECT_EQ(rec->m_iOrder, 104);
  }
}

// The links are 0 for a new record, and Reset clears the order number together with them.
TEST(RecordBytes, CDATAGDictionaryManagerInitialValues) {
  CDATAGDictionaryManager rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iWordID, 0);
  EXPECT_EQ(rec.m_iTopicID, 0);
  EXPECT_EQ(rec.m_iOrder, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iWordID, 0);
  EXPECT_EQ(rec.m_iTopicID, 0);
  EXPECT_EQ(rec.m_iOrder, 0);
  ExpectUnstoredMembersCleared(rec);
}

// An ID, a name and a text in 56 bytes, 28 of them for the class description.
const Fixture kCDATAGDictionaryTopicsV1 = {
    "ffff0100160043444154414744696374696f6e617279546f70696373",  // new class CDATAGDictionaryTopics, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
};
// Name and text are unchanged in version 2, and the record must load with both.
const Fixture kCDATAGDictionaryTopicsNewer = {
    "ffff0100160043444154414744696374696f6e617279546f70696373",  // new class CDATAGDictionaryTopics, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
};

// The name comes before the text, shown by s2 and s3.
void Fill(CDATAGDictionaryTopics& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  MarkUnstoredMembers(rec);
}

// The name is expected at offset 36 and the text at 46. Both have three characters, so each length
// byte is 03.
TEST(RecordBytes, CDATAGDictionaryTopicsStored) {
  CDATAGDictionaryTopics rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGDictionaryTopicsV1);
}

// A topic read from either table must have its ID, name and text; the version number is not kept
// as one of the compared fields.
TEST(RecordBytes, CDATAGDictionaryTopicsRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGDictionaryTopics>(kCDATAGDictionaryTopicsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGDictionaryTopics>(kCDATAGDictionaryTopicsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
  }
}

// Tests an empty topic and one that was in use before Reset, with the same three expectations.
TEST(RecordBytes, CDATAGDictionaryTopicsInitialValues) {
  CDATAGDictionaryTopics rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The smallest kind of text record: one ID and one string. The 21-letter class name makes it 45
// bytes long.
const Fixture kCDATAGForeignAlphabetV1 = {
    "ffff01001500434441544147466f726569676e416c706861626574",  // new class CDATAGForeignAlphabet, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
};
// The lone string must be read for version 2 as well, or ten bytes would remain.
const Fixture kCDATAGForeignAlphabetNewer = {
    "ffff01001500434441544147466f726569676e416c706861626574",  // new class CDATAGForeignAlphabet, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
};

// Two stored fields and the three unstored members of the base are set, so more than half of what
// is filled here must not appear in the bytes.
void Fill(CDATAGForeignAlphabet& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  MarkUnstoredMembers(rec);
}

// After the string at offset 35 the record is over at 45. The keys set by Fill would add more
// bytes if they were written.
TEST(RecordBytes, CDATAGForeignAlphabetStored) {
  CDATAGForeignAlphabet rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGForeignAlphabetV1);
}

// Besides the ID there is one text, whose last character checks that letters beyond plain ASCII
// survive.
TEST(RecordBytes, CDATAGForeignAlphabetRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGForeignAlphabet>(kCDATAGForeignAlphabetV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGForeignAlphabet>(kCDATAGForeignAlphabetNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
  }
}

// Shows that the base members are cleared even in a class with hardly any fields of its own.
TEST(RecordBytes, CDATAGForeignAlphabetInitialValues) {
  CDATAGForeignAlphabet rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The layout of one ID and two strings occurs in several classes; the 18-letter name gives this
// one 52 bytes.
const Fixture kCDATAGGenericNotesV1 = {
    "ffff0100120043444154414747656e657269634e6f746573",  // new class CDATAGGenericNotes, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
};
// Version 2 of a note is read in the same way as version 1, with both texts.
const Fixture kCDATAGGenericNotesNewer = {
    "ffff0100120043444154414747656e657269634e6f746573",  // new class CDATAGGenericNotes, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
};

// The second text gets s3, so a reader that filled both texts from the first string would fail on
// the digit.
void Fill(CDATAGGenericNotes& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  MarkUnstoredMembers(rec);
}

// The first text begins at offset 32, just after the ID. Its prefix FF FE FF marks 16-bit
// characters.
TEST(RecordBytes, CDATAGGenericNotesStored) {
  CDATAGGenericNotes rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGGenericNotesV1);
}

// If m_strText2 came out empty, the reader would have stopped early, and LoadObject would report
// bytes left over too.
TEST(RecordBytes, CDATAGGenericNotesRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGGenericNotes>(kCDATAGGenericNotesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGGenericNotes>(kCDATAGGenericNotesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
  }
}

// The note is empty before it is filled and again after Reset, with ID 0 in both cases.
TEST(RecordBytes, CDATAGGenericNotesInitialValues) {
  CDATAGGenericNotes rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// As long as the generic notes, 52 bytes, because both class names have 18 letters. The second
// string is a sound name here.
const Fixture kCDATAGGlobalSoundsV1 = {
    "ffff01001200434441544147476c6f62616c536f756e6473",  // new class CDATAGGlobalSounds, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strSoundName
};
// The sound name must be read whatever the version says, as both known numbers of this test have
// it.
const Fixture kCDATAGGlobalSoundsNewer = {
    "ffff01001200434441544147476c6f62616c536f756e6473",  // new class CDATAGGlobalSounds, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strSoundName
};

// The text is stored before the sound name, s2 before s3.
void Fill(CDATAGGlobalSounds& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strSoundName = L"s3\u00E9";
  MarkUnstoredMembers(rec);
}

// The sound name takes the last ten bytes from offset 42 on; the record has no number behind it.
TEST(RecordBytes, CDATAGGlobalSoundsStored) {
  CDATAGGlobalSounds rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGGlobalSoundsV1);
}

// The text and the sound name are compared separately since they have the same stored form.
TEST(RecordBytes, CDATAGGlobalSoundsRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGGlobalSounds>(kCDATAGGlobalSoundsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s3\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGGlobalSounds>(kCDATAGGlobalSoundsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strSoundName, L"s3\u00E9");
  }
}

// A sound record starts without a file name, and Reset has to take away the name set by Fill.
TEST(RecordBytes, CDATAGGlobalSoundsInitialValues) {
  CDATAGGlobalSounds rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strSoundName, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Eight fields in 85 bytes. The chapter and four texts stand between two integers at the front and
// one at the end.
const Fixture kCDATAGGrammarV1 = {
    "ffff01000d004344415441474772616d6d6172",  // new class CDATAGGrammar, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strChapter
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "fffeff0373003600e900",  // m_strText3
    "fffeff0373003700e900",  // m_strText4
    "6c000000",  // m_iValue2
};
// m_iValue2 remains the last field in version 2, at offset 81.
const Fixture kCDATAGGrammarNewer = {
    "ffff01000d004344415441474772616d6d6172",  // new class CDATAGGrammar, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "fffeff0373003300e900",  // m_strChapter
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "fffeff0373003600e900",  // m_strText3
    "fffeff0373003700e900",  // m_strText4
    "6c000000",  // m_iValue2
};

// The chapter comes third, behind m_iValue, and gets s3; in the other records with a chapter it is
// second.
void Fill(CDATAGGrammar& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_strChapter = L"s3\u00E9";
  rec.m_strText = L"s4\u00E9";
  rec.m_strText2 = L"s5\u00E9";
  rec.m_strText3 = L"s6\u00E9";
  rec.m_strText4 = L"s7\u00E9";
  rec.m_iValue2 = 108;
  MarkUnstoredMembers(rec);
}

// A chapter written directly behind the ID would put the prefix FF at offset 27, where 66 is
// expected.
TEST(RecordBytes, CDATAGGrammarStored) {
  CDATAGGrammar rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGGrammarV1);
}

// The final integer 108 shows that all five strings were read at full length.
TEST(RecordBytes, CDATAGGrammarRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGGrammar>(kCDATAGGrammarV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strChapter, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s7\u00E9");
    EXPECT_EQ(rec->m_iValue2, 108);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGGrammar>(kCDATAGGrammarNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_strChapter, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s7\u00E9");
    EXPECT_EQ(rec->m_iValue2, 108);
  }
}

// The two values are 0 at first and the five strings empty. Fill changes the eight fields before
// Reset is called.
TEST(RecordBytes, CDATAGGrammarInitialValues) {
  CDATAGGrammar rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iValue2, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iValue2, 0);
  ExpectUnstoredMembersCleared(rec);
}

// One ID and one name, 47 bytes in all, with 29 of them taken by the class description.
const Fixture kCDATAGGrammarCategoriesV1 = {
    "ffff010017004344415441474772616d6d617243617465676f72696573",  // new class CDATAGGrammarCategories, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
};
// Needs the reader to take the name for version 2 too, since it is all the record has apart from
// its ID.
const Fixture kCDATAGGrammarCategoriesNewer = {
    "ffff010017004344415441474772616d6d617243617465676f72696573",  // new class CDATAGGrammarCategories, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
};

// The name is the second field and follows the pattern with s2.
void Fill(CDATAGGrammarCategories& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  MarkUnstoredMembers(rec);
}

// The name's prefix must be at offset 37. The 23 letters of the class name end at 28 and the
// version fills 29 to 32.
TEST(RecordBytes, CDATAGGrammarCategoriesStored) {
  CDATAGGrammarCategories rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGGrammarCategoriesV1);
}

// Both readings must give the same category, and the string must be the last thing in the stream.
TEST(RecordBytes, CDATAGGrammarCategoriesRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGGrammarCategories>(kCDATAGGrammarCategoriesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGGrammarCategories>(kCDATAGGrammarCategoriesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
  }
}

// Expects an empty name twice; the second time it replaces the text set by Fill.
TEST(RecordBytes, CDATAGGrammarCategoriesInitialValues) {
  CDATAGGrammarCategories rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The third of the records with ID, chapter and two texts. An 18-letter name leads to 62 bytes.
const Fixture kCDATAGLearningTipsV1 = {
    "ffff010012004344415441474c6561726e696e6754697073",  // new class CDATAGLearningTips, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strChapter
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};
// The version word at offset 24 holds 2, while the chapter still starts at 32.
const Fixture kCDATAGLearningTipsNewer = {
    "ffff010012004344415441474c6561726e696e6754697073",  // new class CDATAGLearningTips, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strChapter
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};

// As with the crossword and the cultural notes, the chapter is s2 and the texts are s3 and s4.
void Fill(CDATAGLearningTips& rec) {
  rec.m_iID = 101;
  rec.m_strChapter = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  MarkUnstoredMembers(rec);
}

// The class name takes bytes 6 to 23. Since other classes share the field values, this part is
// what ties the bytes to learning tips.
TEST(RecordBytes, CDATAGLearningTipsStored) {
  CDATAGLearningTips rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGLearningTipsV1);
}

// Each string is 10 bytes long, so the three of them end at 62, where the stream must be used up.
TEST(RecordBytes, CDATAGLearningTipsRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGLearningTips>(kCDATAGLearningTipsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strChapter, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGLearningTips>(kCDATAGLearningTipsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strChapter, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
}

// The chapter and the two texts are empty and the ID is 0, before use and after Reset.
TEST(RecordBytes, CDATAGLearningTipsInitialValues) {
  CDATAGLearningTips rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Two strings between two integers, 58 bytes. The order number is the fourth field and therefore
// positive.
const Fixture kCDATAGLessonCategoryV1 = {
    "ffff010014004344415441474c6573736f6e43617465676f7279",  // new class CDATAGLessonCategory, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iOrder
};
// Version 2 changes nothing behind the version word, so the order number must still be found at
// offset 54.
const Fixture kCDATAGLessonCategoryNewer = {
    "ffff010014004344415441474c6573736f6e43617465676f7279",  // new class CDATAGLessonCategory, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iOrder
};

// The ID is 101 and the order 104, which shows whether one was written in place of the other.
void Fill(CDATAGLessonCategory& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_iOrder = 104;
  MarkUnstoredMembers(rec);
}

// The order number closes the record with 68 00 00 00. Without it the record would have 54 bytes
// and fail on size.
TEST(RecordBytes, CDATAGLessonCategoryStored) {
  CDATAGLessonCategory rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGLessonCategoryV1);
}

// The order number is read after two strings and confirms that they were taken completely.
TEST(RecordBytes, CDATAGLessonCategoryRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGLessonCategory>(kCDATAGLessonCategoryV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGLessonCategory>(kCDATAGLessonCategoryNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
  }
}

// The order starts at 0, so new categories have no place of their own until one is set.
TEST(RecordBytes, CDATAGLessonCategoryInitialValues) {
  CDATAGLessonCategory rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  ExpectUnstoredMembersCleared(rec);
}

// Has the fields of CDATAGLessonCategory and one more: the ID of the category it belongs to, at
// offset 37. With the longer name that makes 65 bytes.
const Fixture kCDATAGLessonSubCategoryV1 = {
    "ffff010017004344415441474c6573736f6e53756243617465676f7279",  // new class CDATAGLessonSubCategory, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iCategoryID
    "fffeff0373003300e900",  // m_strName
    "fffeff0373003400e900",  // m_strText
    "69000000",  // m_iOrder
};
// The category ID stays in second place under version 2.
const Fixture kCDATAGLessonSubCategoryNewer = {
    "ffff010017004344415441474c6573736f6e53756243617465676f7279",  // new class CDATAGLessonSubCategory, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iCategoryID
    "fffeff0373003300e900",  // m_strName
    "fffeff0373003400e900",  // m_strText
    "69000000",  // m_iOrder
};

// Because of the additional link the name is s3 and not s2 as in the category record.
void Fill(CDATAGLessonSubCategory& rec) {
  rec.m_iID = 101;
  rec.m_iCategoryID = 102;
  rec.m_strName = L"s3\u00E9";
  rec.m_strText = L"s4\u00E9";
  rec.m_iOrder = 105;
  MarkUnstoredMembers(rec);
}

// The link is expected between the ID and the name. Leaving it out would put a string prefix at
// offset 37.
TEST(RecordBytes, CDATAGLessonSubCategoryStored) {
  CDATAGLessonSubCategory rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGLessonSubCategoryV1);
}

// The category ID must come back as 102 and not as the record's own 101, which a mistaken copy of
// the first field would give.
TEST(RecordBytes, CDATAGLessonSubCategoryRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGLessonSubCategory>(kCDATAGLessonSubCategoryV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iCategoryID, 102);
    EXPECT_EQ(rec->m_strName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_iOrder, 105);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGLessonSubCategory>(kCDATAGLessonSubCategoryNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iCategoryID, 102);
    EXPECT_EQ(rec->m_strName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_iOrder, 105);
  }
}

// The link to the category is 0 in a new record and again after Reset.
TEST(RecordBytes, CDATAGLessonSubCategoryInitialValues) {
  CDATAGLessonSubCategory rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iCategoryID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iCategoryID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  ExpectUnstoredMembersCleared(rec);
}

// The same four fields as CDATAGLessonCategory in 54 bytes, four fewer because the class name is
// four letters shorter.
const Fixture kCDATAGLessonTypeV1 = {
    "ffff010010004344415441474c6573736f6e54797065",  // new class CDATAGLessonType, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iOrder
};
// Read as version 2, the record must still end right after the order number.
const Fixture kCDATAGLessonTypeNewer = {
    "ffff010010004344415441474c6573736f6e54797065",  // new class CDATAGLessonType, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iOrder
};

// Equal values to those of the lesson category are no problem, as the class name in the
// description separates the two.
void Fill(CDATAGLessonType& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_iOrder = 104;
  MarkUnstoredMembers(rec);
}

// Order and ID are both 4-byte integers at opposite ends of the fields, offsets 50 and 26.
TEST(RecordBytes, CDATAGLessonTypeStored) {
  CDATAGLessonType rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGLessonTypeV1);
}

// Name and text are read before the order number, so 104 there shows that 20 bytes were used for
// the strings.
TEST(RecordBytes, CDATAGLessonTypeRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGLessonType>(kCDATAGLessonTypeV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGLessonType>(kCDATAGLessonTypeNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
  }
}

// Four starting values are checked on a new record, then the same four after the record was filled
// and Reset.
TEST(RecordBytes, CDATAGLessonTypeInitialValues) {
  CDATAGLessonType rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  ExpectUnstoredMembersCleared(rec);
}

// Like the foreign alphabet one ID and one text. The class name has one letter less, so this
// record has 44 bytes and not 45.
const Fixture kCDATAGNativeAlphabetV1 = {
    "ffff010014004344415441474e6174697665416c706861626574",  // new class CDATAGNativeAlphabet, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
};
// A higher version number in front of the single text, which must be read in full.
const Fixture kCDATAGNativeAlphabetNewer = {
    "ffff010014004344415441474e6174697665416c706861626574",  // new class CDATAGNativeAlphabet, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
};

// The values match those of the foreign alphabet field for field.
void Fill(CDATAGNativeAlphabet& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  MarkUnstoredMembers(rec);
}

// The length word 14 00 stands for 20 letters, where the foreign alphabet has 15 00, so the two
// classes part at offset 4.
TEST(RecordBytes, CDATAGNativeAlphabetStored) {
  CDATAGNativeAlphabet rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGNativeAlphabetV1);
}

// Reads the text from both tables; the string ends the stream at byte 44.
TEST(RecordBytes, CDATAGNativeAlphabetRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGNativeAlphabet>(kCDATAGNativeAlphabetV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGNativeAlphabet>(kCDATAGNativeAlphabetNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
  }
}

// The text set by Fill must not remain after Reset, and neither must the ID 101.
TEST(RecordBytes, CDATAGNativeAlphabetInitialValues) {
  CDATAGNativeAlphabet rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The link to a category, three strings and an order number make 72 bytes together with the ID and
// the 20-letter name.
const Fixture kCDATAGOnlineResourceV1 = {
    "ffff010014004344415441474f6e6c696e655265736f75726365",  // new class CDATAGOnlineResource, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iCategoryID
    "fffeff0373003300e900",  // m_strName
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "96ffffff",  // m_iOrder
};
// Under version 2 the negative order number is still the last item, at offset 68.
const Fixture kCDATAGOnlineResourceNewer = {
    "ffff010014004344415441474f6e6c696e655265736f75726365",  // new class CDATAGOnlineResource, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iCategoryID
    "fffeff0373003300e900",  // m_strName
    "fffeff0373003400e900",  // m_strText
    "fffeff0373003500e900",  // m_strText2
    "96ffffff",  // m_iOrder
};

// The category ID is second and the order sixth, hence 102 and -106.
void Fill(CDATAGOnlineResource& rec) {
  rec.m_iID = 101;
  rec.m_iCategoryID = 102;
  rec.m_strName = L"s3\u00E9";
  rec.m_strText = L"s4\u00E9";
  rec.m_strText2 = L"s5\u00E9";
  rec.m_iOrder = -106;
  MarkUnstoredMembers(rec);
}

// The three strings start at offsets 38, 48 and 58. A fourth one would move the order number away
// from 68.
TEST(RecordBytes, CDATAGOnlineResourceStored) {
  CDATAGOnlineResource rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGOnlineResourceV1);
}

// The sign of the order number has to survive in both blocks: 96 FF FF FF is -106.
TEST(RecordBytes, CDATAGOnlineResourceRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGOnlineResource>(kCDATAGOnlineResourceV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iCategoryID, 102);
    EXPECT_EQ(rec->m_strName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_iOrder, -106);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGOnlineResource>(kCDATAGOnlineResourceNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iCategoryID, 102);
    EXPECT_EQ(rec->m_strName, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s5\u00E9");
    EXPECT_EQ(rec->m_iOrder, -106);
  }
}

// A resource starts without a category, that is with link 0, and Reset removes the link set by
// Fill.
TEST(RecordBytes, CDATAGOnlineResourceInitialValues) {
  CDATAGOnlineResource rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iCategoryID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iCategoryID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  ExpectUnstoredMembersCleared(rec);
}

// The 28-letter name gives a description of 34 bytes, more than half of the 66 bytes of this
// record.
const Fixture kCDATAGOnlineResourceCategoryV1 = {
    "ffff01001c004344415441474f6e6c696e655265736f7572636543617465676f7279",  // new class CDATAGOnlineResourceCategory, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iOrder
};
// Repeats name, text and order under version 2.
const Fixture kCDATAGOnlineResourceCategoryNewer = {
    "ffff01001c004344415441474f6e6c696e655265736f7572636543617465676f7279",  // new class CDATAGOnlineResourceCategory, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iOrder
};

// Has the values of the lesson category and lesson type, whose field lists are the same.
void Fill(CDATAGOnlineResourceCategory& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_iOrder = 104;
  MarkUnstoredMembers(rec);
}

// The class name here begins with the full name of CDATAGOnlineResource, so it is the length word
// 1C 00 that first tells the two apart.
TEST(RecordBytes, CDATAGOnlineResourceCategoryStored) {
  CDATAGOnlineResourceCategory rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGOnlineResourceCategoryV1);
}

// The long class name must be read by its length before the version can be found at offset 34.
TEST(RecordBytes, CDATAGOnlineResourceCategoryRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGOnlineResourceCategory>(kCDATAGOnlineResourceCategoryV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGOnlineResourceCategory>(kCDATAGOnlineResourceCategoryNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iOrder, 104);
  }
}

// ID and order are 0 and both texts empty, at construction and after Reset.
TEST(RecordBytes, CDATAGOnlineResourceCategoryInitialValues) {
  CDATAGOnlineResourceCategory rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iOrder, 0);
  ExpectUnstoredMembersCleared(rec);
}

// Three strings and a closing integer in 60 bytes, with the fields starting at offset 22.
const Fixture kCDATAGPersonV1 = {
    "ffff01000c00434441544147506572736f6e",  // new class CDATAGPerson, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "69000000",  // m_iValue
};
// Version 2 still carries m_iValue, so its starting value 1 must be replaced by what the stream
// says.
const Fixture kCDATAGPersonNewer = {
    "ffff01000c00434441544147506572736f6e",  // new class CDATAGPerson, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "69000000",  // m_iValue
};

// m_iValue gets 105, which is neither 0 nor its starting value 1, so a value that was not read
// would be noticed.
void Fill(CDATAGPerson& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  rec.m_strText3 = L"s4\u00E9";
  rec.m_iValue = 105;
  MarkUnstoredMembers(rec);
}

// The integer at offset 56 is written as it is, without regard to whether it equals the starting
// value.
TEST(RecordBytes, CDATAGPersonStored) {
  CDATAGPerson rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGPersonV1);
}

// 105 instead of 1 in m_iValue shows that the stream overrides what the constructor put there.
TEST(RecordBytes, CDATAGPersonRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGPerson>(kCDATAGPersonV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_iValue, 105);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGPerson>(kCDATAGPersonNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_iValue, 105);
  }
}

// m_iValue starts at 1, unlike the other integer in the record.
TEST(RecordBytes, CDATAGPersonInitialValues) {
  CDATAGPerson rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_iValue, 1);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  // Reset must restore 1 here. A Reset that set the integers to 0 in one go would fail at this
  // line.
  EXPECT_EQ(rec.m_iValue, 1);
  ExpectUnstoredMembersCleared(rec);
}

// At 37 bytes the shortest record in these tables: a 13-letter name, the version, one ID and one
// text.
const Fixture kCDATAGTalentsV1 = {
    "ffff01000d0043444154414754616c656e7473",  // new class CDATAGTalents, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
};
// With the version raised to 2 the text remains the last field.
const Fixture kCDATAGTalentsNewer = {
    "ffff01000d0043444154414754616c656e7473",  // new class CDATAGTalents, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
};

// Sets the two stored fields by position, 101 and s2, and marks the base members.
void Fill(CDATAGTalents& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  MarkUnstoredMembers(rec);
}

// The text lies at offset 27. With so short a record the whole of it fits into the 24 bytes
// ExpectBytes prints on failure only in part, so the offset is the better guide.
TEST(RecordBytes, CDATAGTalentsStored) {
  CDATAGTalents rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGTalentsV1);
}

// One integer and one string are read for each version and nothing may follow.
TEST(RecordBytes, CDATAGTalentsRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGTalents>(kCDATAGTalentsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGTalents>(kCDATAGTalentsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
  }
}

// The record is small enough that clearing the base members is half of what Reset does here.
TEST(RecordBytes, CDATAGTalentsInitialValues) {
  CDATAGTalents rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  ExpectUnstoredMembersCleared(rec);
}

// An 11-letter class name, one ID and three strings make 55 bytes, with the name at offset 25.
const Fixture kCDATAGTenseV1 = {
    "ffff01000b0043444154414754656e7365",  // new class CDATAGTense, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};
// Version 2 keeps the name and both texts in place.
const Fixture kCDATAGTenseNewer = {
    "ffff01000b0043444154414754656e7365",  // new class CDATAGTense, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
};

// Name first, then the two texts, numbered s2 to s4.
void Fill(CDATAGTense& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  MarkUnstoredMembers(rec);
}

// The version begins at offset 17, an odd one, as the name is not padded to an even length.
TEST(RecordBytes, CDATAGTenseStored) {
  CDATAGTense rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGTenseV1);
}

// The unpadded class name means that integers and 16-bit characters are read from odd offsets,
// which the archive has to handle.
TEST(RecordBytes, CDATAGTenseRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGTense>(kCDATAGTenseV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGTense>(kCDATAGTenseNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
  }
}

// A tense has an empty name and two empty texts until it is filled and after it is Reset.
TEST(RecordBytes, CDATAGTenseInitialValues) {
  CDATAGTense rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Ten fields in 96 bytes. The conjugation stands between the strings, at offset 74, and two more
// integers end the record.
const Fixture kCDATAGVerbV1 = {
    "ffff01000a0043444154414756657262",  // new class CDATAGVerb, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strInfinitive
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
    "fffeff0373003600e900",  // m_strText4
    "6b000000",  // m_iConjugation
    "fffeff0373003800e900",  // m_strText5
    "93ffffff",  // m_iValue
    "6e000000",  // m_iValue2
};
// The conjugation must be read from version 2 as well, so that its starting value 1 does not show
// through.
const Fixture kCDATAGVerbNewer = {
    "ffff01000a0043444154414756657262",  // new class CDATAGVerb, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strInfinitive
    "fffeff0373003300e900",  // m_strText
    "fffeff0373003400e900",  // m_strText2
    "fffeff0373003500e900",  // m_strText3
    "fffeff0373003600e900",  // m_strText4
    "6b000000",  // m_iConjugation
    "fffeff0373003800e900",  // m_strText5
    "93ffffff",  // m_iValue
    "6e000000",  // m_iValue2
};

// The infinitive is the first string and the conjugation has position 7. The fifth text follows it
// with s8.
void Fill(CDATAGVerb& rec) {
  rec.m_iID = 101;
  rec.m_strInfinitive = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_strText2 = L"s4\u00E9";
  rec.m_strText3 = L"s5\u00E9";
  rec.m_strText4 = L"s6\u00E9";
  // A value of 107 is outside any small numbering, so neither the starting value 1 nor a limited
  // range can hide an error.
  rec.m_iConjugation = 107;
  rec.m_strText5 = L"s8\u00E9";
  rec.m_iValue = -109;
  rec.m_iValue2 = 110;
  MarkUnstoredMembers(rec);
}

// If the conjugation were grouped with the other integers at the end, the string prefix of
// m_strText5 would appear at offset 74 instead of 6B.
TEST(RecordBytes, CDATAGVerbStored) {
  CDATAGVerb rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAGVerbV1);
}

// The integer between the strings is a checkpoint for the five strings before it, the two at the
// end for m_strText5.
TEST(RecordBytes, CDATAGVerbRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAGVerb>(kCDATAGVerbV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strInfinitive, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s6\u00E9");
    EXPECT_EQ(rec->m_iConjugation, 107);
    EXPECT_EQ(rec->m_strText5, L"s8\u00E9");
    EXPECT_EQ(rec->m_iValue, -109);
    EXPECT_EQ(rec->m_iValue2, 110);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAGVerb>(kCDATAGVerbNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strInfinitive, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s6\u00E9");
    EXPECT_EQ(rec->m_iConjugation, 107);
    EXPECT_EQ(rec->m_strText5, L"s8\u00E9");
    EXPECT_EQ(rec->m_iValue, -109);
    EXPECT_EQ(rec->m_iValue2, 110);
  }
}

// The conjugation starts at 1, while the other three integers start at 0.
TEST(RecordBytes, CDATAGVerbInitialValues) {
  CDATAGVerb rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strInfinitive, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_iConjugation, 1);
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strInfinitive, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  // The same 1 is required after Reset, although Fill had put 107 there.
  EXPECT_EQ(rec.m_iConjugation, 1);
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  ExpectUnstoredMembersCleared(rec);
}

// The record used by the data list tests, here filled in all fields: 47 bytes with the 9-letter
// name, the value at offset 43.
const Fixture kCDATAInfoV1 = {
    "ffff010009004344415441496e666f",  // new class CDATAInfo, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "68000000",  // m_iValue
};
// Version 2 with both texts and the value; the reader must not take the higher number as a sign of
// further fields.
const Fixture kCDATAInfoNewer = {
    "ffff010009004344415441496e666f",  // new class CDATAInfo, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "68000000",  // m_iValue
};

// All four stored fields get values, whereas the list tests leave the second text empty and the
// value at 0.
void Fill(CDATAInfo& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  rec.m_iValue = 104;
  MarkUnstoredMembers(rec);
}

// The description takes 15 bytes, the number that the list tests use to work out where a second
// record begins.
TEST(RecordBytes, CDATAInfoStored) {
  CDATAInfo rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAInfoV1);
}

// m_iValue is read after the texts although it serves elsewhere as the number of an entry, so it
// has to be right for the cache to find its text.
TEST(RecordBytes, CDATAInfoRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAInfo>(kCDATAInfoV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_iValue, 104);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAInfo>(kCDATAInfoNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_iValue, 104);
  }
}

// A new entry has value 0, which is itself a number that an Info row can have.
TEST(RecordBytes, CDATAInfoInitialValues) {
  CDATAInfo rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  ExpectUnstoredMembersCleared(rec);
}

// Six strings follow the ID, the first at offset 25 and the last at 75, and the record has 85
// bytes.
const Fixture kCDATAPhraseV1 = {
    "ffff01000b004344415441506872617365",  // new class CDATAPhrase, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strText5
    "fffeff0373003700e900",  // m_strText6
};
// With six strings and no closing integer, the leftover check is what shows that the sixth was
// read for version 2.
const Fixture kCDATAPhraseNewer = {
    "ffff01000b004344415441506872617365",  // new class CDATAPhrase, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strText
    "fffeff0373003300e900",  // m_strText2
    "fffeff0373003400e900",  // m_strText3
    "fffeff0373003500e900",  // m_strText4
    "fffeff0373003600e900",  // m_strText5
    "fffeff0373003700e900",  // m_strText6
};

// The texts carry s2 to s7, one more than the number in their field names from m_strText2 to
// m_strText6.
void Fill(CDATAPhrase& rec) {
  rec.m_iID = 101;
  rec.m_strText = L"s2\u00E9";
  rec.m_strText2 = L"s3\u00E9";
  rec.m_strText3 = L"s4\u00E9";
  rec.m_strText4 = L"s5\u00E9";
  rec.m_strText5 = L"s6\u00E9";
  rec.m_strText6 = L"s7\u00E9";
  MarkUnstoredMembers(rec);
}

// A text left out would bring the following one forward by ten bytes, and the first difference
// would be its digit.
TEST(RecordBytes, CDATAPhraseStored) {
  CDATAPhrase rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAPhraseV1);
}

// Six texts of equal length can be exchanged without changing the size, so each is compared by
// content in both blocks.
TEST(RecordBytes, CDATAPhraseRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAPhrase>(kCDATAPhraseV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s7\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAPhrase>(kCDATAPhraseNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strText, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText2, L"s3\u00E9");
    EXPECT_EQ(rec->m_strText3, L"s4\u00E9");
    EXPECT_EQ(rec->m_strText4, L"s5\u00E9");
    EXPECT_EQ(rec->m_strText5, L"s6\u00E9");
    EXPECT_EQ(rec->m_strText6, L"s7\u00E9");
  }
}

// Checks the six texts one by one, as a loop over them is not possible with separate members.
TEST(RecordBytes, CDATAPhraseInitialValues) {
  CDATAPhrase rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_strText2, L"");
  EXPECT_EQ(rec.m_strText3, L"");
  EXPECT_EQ(rec.m_strText4, L"");
  EXPECT_EQ(rec.m_strText5, L"");
  EXPECT_EQ(rec.m_strText6, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Four integers and one text in 51 bytes. The class name starts with the letters of CDATAPhrase
// and adds four.
const Fixture kCDATAPhrasePartV1 = {
    "ffff01000f00434441544150687261736550617274",  // new class CDATAPhrasePart, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iValue2
    "68000000",  // m_iValue3
    "fffeff0373003500e900",  // m_strText
};
// Version 2 must be read with the text behind the four integers.
const Fixture kCDATAPhrasePartNewer = {
    "ffff01000f00434441544150687261736550617274",  // new class CDATAPhrasePart, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "66000000",  // m_iValue
    "99ffffff",  // m_iValue2
    "68000000",  // m_iValue3
    "fffeff0373003500e900",  // m_strText
};

// The three values are 102, -103 and 104, so the middle one stands out by its sign.
void Fill(CDATAPhrasePart& rec) {
  rec.m_iID = 101;
  rec.m_iValue = 102;
  rec.m_iValue2 = -103;
  rec.m_iValue3 = 104;
  rec.m_strText = L"s5\u00E9";
  MarkUnstoredMembers(rec);
}

// The length word 0F 00 against 0B 00 separates this class from CDATAPhrase before the names are
// compared.
TEST(RecordBytes, CDATAPhrasePartStored) {
  CDATAPhrasePart rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAPhrasePartV1);
}

// The text comes last; it is correct just when 16 bytes were used for the integers in front of it.
TEST(RecordBytes, CDATAPhrasePartRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAPhrasePart>(kCDATAPhrasePartV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_iValue3, 104);
    EXPECT_EQ(rec->m_strText, L"s5\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAPhrasePart>(kCDATAPhrasePartNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_iValue, 102);
    EXPECT_EQ(rec->m_iValue2, -103);
    EXPECT_EQ(rec->m_iValue3, 104);
    EXPECT_EQ(rec->m_strText, L"s5\u00E9");
  }
}

// Four zeros and an empty text are required from the constructor and from Reset.
TEST(RecordBytes, CDATAPhrasePartInitialValues) {
  CDATAPhrasePart rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_strText, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_strText, L"");
  ExpectUnstoredMembersCleared(rec);
}

// The current form is version 1 with eight fields in 77 bytes. The ID and the two sort texts are
// what version 0 did not have.
const Fixture kCDATATuvoraV1 = {
    "ffff01000b0043444154415475766f7261",  // new class CDATATuvora, schema 1
    "01000000",  // version 1
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iValue
    "69000000",  // m_iValue2
    "96ffffff",  // m_iValue3
    "fffeff0373003700e900",  // m_strSortText
    "fffeff0373003800e900",  // m_strSortText2
};
// Version 2 lies above the current form and has its eight fields, so the ID and the sort texts
// must be read for it.
const Fixture kCDATATuvoraNewer = {
    "ffff01000b0043444154415475766f7261",  // new class CDATATuvora, schema 1
    "02000000",  // version 2
    "65000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iValue
    "69000000",  // m_iValue2
    "96ffffff",  // m_iValue3
    "fffeff0373003700e900",  // m_strSortText
    "fffeff0373003800e900",  // m_strSortText2
};
// Here the older form has number 0. It lacks the ID at the front as well as the sort texts at the
// end, so the first bytes behind the version are already the name's prefix. It is 53 bytes long.
const Fixture kCDATATuvoraV0 = {
    "ffff01000b0043444154415475766f7261",  // new class CDATATuvora, schema 1
    "00000000",  // version 0
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iValue
    "69000000",  // m_iValue2
    "96ffffff",  // m_iValue3
};
// Rewriting puts a zero ID in front and two empty sort texts at the end, 65 bytes with version 1.
const Fixture kCDATATuvoraV0WrittenBack = {
    "ffff01000b0043444154415475766f7261",  // new class CDATATuvora, schema 1
    "01000000",  // version 1
    "00000000",  // m_iID
    "fffeff0373003200e900",  // m_strName
    "fffeff0373003300e900",  // m_strText
    "68000000",  // m_iValue
    "69000000",  // m_iValue2
    "96ffffff",  // m_iValue3
    "fffeff00",  // m_strSortText
    "fffeff00",  // m_strSortText2
};

// Position numbers follow the current form, so in the older table the name is still s2 although it
// comes first there.
void Fill(CDATATuvora& rec) {
  rec.m_iID = 101;
  rec.m_strName = L"s2\u00E9";
  rec.m_strText = L"s3\u00E9";
  rec.m_iValue = 104;
  rec.m_iValue2 = 105;
  rec.m_iValue3 = -106;
  rec.m_strSortText = L"s7\u00E9";
  rec.m_strSortText2 = L"s8\u00E9";
  MarkUnstoredMembers(rec);
}

// The ID is expected at offset 21 and the name at 25. The older form has the name at 21.
TEST(RecordBytes, CDATATuvoraStored) {
  CDATATuvora rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATATuvoraV1);
}

// The three versions are 1, 2 and 0. The last shows that the version decides about a field at the
// very start of the record and not just about the end.
TEST(RecordBytes, CDATATuvoraRead) {
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATATuvora>(kCDATATuvoraV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iValue, 104);
    EXPECT_EQ(rec->m_iValue2, 105);
    EXPECT_EQ(rec->m_iValue3, -106);
    EXPECT_EQ(rec->m_strSortText, L"s7\u00E9");
    EXPECT_EQ(rec->m_strSortText2, L"s8\u00E9");
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATATuvora>(kCDATATuvoraNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 101);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iValue, 104);
    EXPECT_EQ(rec->m_iValue2, 105);
    EXPECT_EQ(rec->m_iValue3, -106);
    EXPECT_EQ(rec->m_strSortText, L"s7\u00E9");
    EXPECT_EQ(rec->m_strSortText2, L"s8\u00E9");
  }
  {
    SCOPED_TRACE("stored version 0");
    // If the reader took an ID from this stream, it would swallow the prefix and length of the
    // name and the rest would be out of step.
    const auto rec = LoadObject<CDATATuvora>(kCDATATuvoraV0);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iID, 0);
    EXPECT_EQ(rec->m_strName, L"s2\u00E9");
    EXPECT_EQ(rec->m_strText, L"s3\u00E9");
    EXPECT_EQ(rec->m_iValue, 104);
    EXPECT_EQ(rec->m_iValue2, 105);
    EXPECT_EQ(rec->m_iValue3, -106);
    // The sort texts are left empty for an old record; they are not made up from the name or the
    // text while reading.
    EXPECT_EQ(rec->m_strSortText, L"");
    EXPECT_EQ(rec->m_strSortText2, L"");
    // From now on the record has an ID field in the file, though its value is 0 until something
    // sets it.
    ExpectBytes(StoreObject(*rec), kCDATATuvoraV0WrittenBack);
  }
}

// The ID and sort texts of a new record are 0 and empty, the same values that a version 0 record
// ends up with.
TEST(RecordBytes, CDATATuvoraInitialValues) {
  CDATATuvora rec;
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_strSortText, L"");
  EXPECT_EQ(rec.m_strSortText2, L"");
  // Gives the sort texts contents too, as they are the part of the record that an old form never
  // fills.
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_EQ(rec.m_strName, L"");
  EXPECT_EQ(rec.m_strText, L"");
  EXPECT_EQ(rec.m_iValue, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_strSortText, L"");
  EXPECT_EQ(rec.m_strSortText2, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Version 4 holds 15 items in 109 bytes. The window rectangle is stored as four separate integers,
// left, top, right and bottom, from offset 81 on.
const Fixture kCDATAUsrPreferencesV4 = {
    "ffff010013004344415441557372507265666572656e636573",  // new class CDATAUsrPreferences, schema 1
    "04000000",  // version 4
    "65000000",  // m_iSetting
    "66000000",  // m_iSensitivity
    "99ffffff",  // m_iOption2
    "68000000",  // m_iOption4
    "69000000",  // m_iAudioMessages
    "fffeff0373003600e900",  // m_strUserText
    "6b000000",  // m_iOption3
    "fffeff0373003800e900",  // m_strTrackName
    "93ffffff",  // m_iOption5
    "6e000000",  // m_iAcceptanceLevel
    "6f000000",  // m_rcWindow.left
    "90ffffff",  // m_rcWindow.top
    "71000000",  // m_rcWindow.right
    "72000000",  // m_rcWindow.bottom
    "fffeff04730031003500e900",  // m_strCurrentChapter
};
// Version 5 with the fields of version 4, so the rectangle and the chapter must be read for higher
// versions too.
const Fixture kCDATAUsrPreferencesNewer = {
    "ffff010013004344415441557372507265666572656e636573",  // new class CDATAUsrPreferences, schema 1
    "05000000",  // version 5
    "65000000",  // m_iSetting
    "66000000",  // m_iSensitivity
    "99ffffff",  // m_iOption2
    "68000000",  // m_iOption4
    "69000000",  // m_iAudioMessages
    "fffeff0373003600e900",  // m_strUserText
    "6b000000",  // m_iOption3
    "fffeff0373003800e900",  // m_strTrackName
    "93ffffff",  // m_iOption5
    "6e000000",  // m_iAcceptanceLevel
    "6f000000",  // m_rcWindow.left
    "90ffffff",  // m_rcWindow.top
    "71000000",  // m_rcWindow.right
    "72000000",  // m_rcWindow.bottom
    "fffeff04730031003500e900",  // m_strCurrentChapter
};
// The first form has no track name, and the gap is in the middle: m_iOption5 follows m_iOption3
// directly. It has 67 bytes.
const Fixture kCDATAUsrPreferencesV1 = {
    "ffff010013004344415441557372507265666572656e636573",  // new class CDATAUsrPreferences, schema 1
    "01000000",  // version 1
    "65000000",  // m_iSetting
    "66000000",  // m_iSensitivity
    "99ffffff",  // m_iOption2
    "68000000",  // m_iOption4
    "69000000",  // m_iAudioMessages
    "fffeff0373003600e900",  // m_strUserText
    "6b000000",  // m_iOption3
    "93ffffff",  // m_iOption5
};
// The empty track name goes back into its place between the two options, while acceptance level,
// rectangle and chapter are added at the end: 95 bytes.
const Fixture kCDATAUsrPreferencesV1WrittenBack = {
    "ffff010013004344415441557372507265666572656e636573",  // new class CDATAUsrPreferences, schema 1
    "04000000",  // version 4
    "65000000",  // m_iSetting
    "66000000",  // m_iSensitivity
    "99ffffff",  // m_iOption2
    "68000000",  // m_iOption4
    "69000000",  // m_iAudioMessages
    "fffeff0373003600e900",  // m_strUserText
    "6b000000",  // m_iOption3
    "fffeff00",  // m_strTrackName
    "93ffffff",  // m_iOption5
    "00000000",  // m_iAcceptanceLevel
    "00000000",  // m_rcWindow.left
    "00000000",  // m_rcWindow.top
    "00000000",  // m_rcWindow.right
    "00000000",  // m_rcWindow.bottom
    "fffeff00",  // m_strCurrentChapter
};
// Version 2 brings the track name at offset 63 and moves m_iOption5 back by ten bytes, 77 bytes in
// all.
const Fixture kCDATAUsrPreferencesV2 = {
    "ffff010013004344415441557372507265666572656e636573",  // new class CDATAUsrPreferences, schema 1
    "02000000",  // version 2
    "65000000",  // m_iSetting
    "66000000",  // m_iSensitivity
    "99ffffff",  // m_iOption2
    "68000000",  // m_iOption4
    "69000000",  // m_iAudioMessages
    "fffeff0373003600e900",  // m_strUserText
    "6b000000",  // m_iOption3
    "fffeff0373003800e900",  // m_strTrackName
    "93ffffff",  // m_iOption5
};
// Adds the acceptance level, the rectangle and an empty chapter to what version 2 had, 101 bytes.
const Fixture kCDATAUsrPreferencesV2WrittenBack = {
    "ffff010013004344415441557372507265666572656e636573",  // new class CDATAUsrPreferences, schema 1
    "04000000",  // version 4
    "65000000",  // m_iSetting
    "66000000",  // m_iSensitivity
    "99ffffff",  // m_iOption2
    "68000000",  // m_iOption4
    "69000000",  // m_iAudioMessages
    "fffeff0373003600e900",  // m_strUserText
    "6b000000",  // m_iOption3
    "fffeff0373003800e900",  // m_strTrackName
    "93ffffff",  // m_iOption5
    "00000000",  // m_iAcceptanceLevel
    "00000000",  // m_rcWindow.left
    "00000000",  // m_rcWindow.top
    "00000000",  // m_rcWindow.right
    "00000000",  // m_rcWindow.bottom
    "fffeff00",  // m_strCurrentChapter
};
// Version 3 adds four bytes at the end for the acceptance level.
const Fixture kCDATAUsrPreferencesV3 = {
    "ffff010013004344415441557372507265666572656e636573",  // new class CDATAUsrPreferences, schema 1
    "03000000",  // version 3
    "65000000",  // m_iSetting
    "66000000",  // m_iSensitivity
    "99ffffff",  // m_iOption2
    "68000000",  // m_iOption4
    "69000000",  // m_iAudioMessages
    "fffeff0373003600e900",  // m_strUserText
    "6b000000",  // m_iOption3
    "fffeff0373003800e900",  // m_strTrackName
    "93ffffff",  // m_iOption5
    "6e000000",  // m_iAcceptanceLevel
};
// As long as the rewritten version 2 record, 101 bytes, but with 110 for the acceptance level in
// place of 0.
const Fixture kCDATAUsrPreferencesV3WrittenBack = {
    "ffff010013004344415441557372507265666572656e636573",  // new class CDATAUsrPreferences, schema 1
    "04000000",  // version 4
    "65000000",  // m_iSetting
    "66000000",  // m_iSensitivity
    "99ffffff",  // m_iOption2
    "68000000",  // m_iOption4
    "69000000",  // m_iAudioMessages
    "fffeff0373003600e900",  // m_strUserText
    "6b000000",  // m_iOption3
    "fffeff0373003800e900",  // m_strTrackName
    "93ffffff",  // m_iOption5
    "6e000000",  // m_iAcceptanceLevel
    "00000000",  // m_rcWindow.left
    "00000000",  // m_rcWindow.top
    "00000000",  // m_rcWindow.right
    "00000000",  // m_rcWindow.bottom
    "fffeff00",  // m_strCurrentChapter
};

// This record has no ID field of its own, so position 1 belongs to m_iSetting. The four sides of
// the rectangle count as positions 11 to 14.
void Fill(CDATAUsrPreferences& rec) {
  rec.m_iSetting = 101;
  rec.m_iSensitivity = 102;
  rec.m_iOption2 = -103;
  rec.m_iOption4 = 104;
  rec.m_iAudioMessages = 105;
  rec.m_strUserText = L"s6\u00E9";
  rec.m_iOption3 = 107;
  rec.m_strTrackName = L"s8\u00E9";
  rec.m_iOption5 = -109;
  rec.m_iAcceptanceLevel = 110;
  rec.m_rcWindow.left = 111;
  // The top side is negative at position 12. Window positions can be below zero, so the sign has
  // to be kept.
  rec.m_rcWindow.top = -112;
  rec.m_rcWindow.right = 113;
  rec.m_rcWindow.bottom = 114;
  rec.m_strCurrentChapter = L"s15\u00E9";
  MarkUnstoredMembers(rec);
}

// Storing uses version 4. The track name is expected at offset 63 and the chapter, with its four
// characters, at 97.
TEST(RecordBytes, CDATAUsrPreferencesStored) {
  CDATAUsrPreferences rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAUsrPreferencesV4);
  // Fill leaves this member alone, so the 4 was set by construction or by storing.
  EXPECT_EQ(rec.m_iVersion, 4);
}

// Five stored versions are read. The older ones differ from each other in the track name, the
// acceptance level and the group of rectangle and chapter.
TEST(RecordBytes, CDATAUsrPreferencesRead) {
  {
    SCOPED_TRACE("stored version 4");
    const auto rec = LoadObject<CDATAUsrPreferences>(kCDATAUsrPreferencesV4);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iSetting, 101);
    EXPECT_EQ(rec->m_iSensitivity, 102);
    EXPECT_EQ(rec->m_iOption2, -103);
    EXPECT_EQ(rec->m_iOption4, 104);
    EXPECT_EQ(rec->m_iAudioMessages, 105);
    EXPECT_EQ(rec->m_strUserText, L"s6\u00E9");
    EXPECT_EQ(rec->m_iOption3, 107);
    EXPECT_EQ(rec->m_strTrackName, L"s8\u00E9");
    EXPECT_EQ(rec->m_iOption5, -109);
    EXPECT_EQ(rec->m_iAcceptanceLevel, 110);
    EXPECT_EQ(rec->m_rcWindow.left, 111);
    EXPECT_EQ(rec->m_rcWindow.top, -112);
    EXPECT_EQ(rec->m_rcWindow.right, 113);
    EXPECT_EQ(rec->m_rcWindow.bottom, 114);
    EXPECT_EQ(rec->m_strCurrentChapter, L"s15\u00E9");
    EXPECT_EQ(rec->m_iVersion, 4);
  }
  {
    SCOPED_TRACE("stored version 5");
    const auto rec = LoadObject<CDATAUsrPreferences>(kCDATAUsrPreferencesNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iSetting, 101);
    EXPECT_EQ(rec->m_iSensitivity, 102);
    EXPECT_EQ(rec->m_iOption2, -103);
    EXPECT_EQ(rec->m_iOption4, 104);
    EXPECT_EQ(rec->m_iAudioMessages, 105);
    EXPECT_EQ(rec->m_strUserText, L"s6\u00E9");
    EXPECT_EQ(rec->m_iOption3, 107);
    EXPECT_EQ(rec->m_strTrackName, L"s8\u00E9");
    EXPECT_EQ(rec->m_iOption5, -109);
    EXPECT_EQ(rec->m_iAcceptanceLevel, 110);
    EXPECT_EQ(rec->m_rcWindow.left, 111);
    EXPECT_EQ(rec->m_rcWindow.top, -112);
    EXPECT_EQ(rec->m_rcWindow.right, 113);
    EXPECT_EQ(rec->m_rcWindow.bottom, 114);
    EXPECT_EQ(rec->m_strCurrentChapter, L"s15\u00E9");
    // The member reports the version found in the stream, here 5, and not the highest one the
    // class writes.
    EXPECT_EQ(rec->m_iVersion, 5);
  }
  {
    SCOPED_TRACE("stored version 1");
    // The reader must decide about the track name before it goes on to m_iOption5. Reading a
    // string at this place would take the four bytes of -109 for a prefix.
    const auto rec = LoadObject<CDATAUsrPreferences>(kCDATAUsrPreferencesV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iSetting, 101);
    EXPECT_EQ(rec->m_iSensitivity, 102);
    EXPECT_EQ(rec->m_iOption2, -103);
    EXPECT_EQ(rec->m_iOption4, 104);
    EXPECT_EQ(rec->m_iAudioMessages, 105);
    EXPECT_EQ(rec->m_strUserText, L"s6\u00E9");
    EXPECT_EQ(rec->m_iOption3, 107);
    EXPECT_EQ(rec->m_strTrackName, L"");
    EXPECT_EQ(rec->m_iOption5, -109);
    EXPECT_EQ(rec->m_iAcceptanceLevel, 0);
    EXPECT_EQ(rec->m_rcWindow.left, 0);
    EXPECT_EQ(rec->m_rcWindow.top, 0);
    EXPECT_EQ(rec->m_rcWindow.right, 0);
    EXPECT_EQ(rec->m_rcWindow.bottom, 0);
    EXPECT_EQ(rec->m_strCurrentChapter, L"");
    // Remembers that the record came from version 1, while the bytes written next carry version 4.
    EXPECT_EQ(rec->m_iVersion, 1);
    ExpectBytes(StoreObject(*rec), kCDATAUsrPreferencesV1WrittenBack);
  }
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAUsrPreferences>(kCDATAUsrPreferencesV2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iSetting, 101);
    EXPECT_EQ(rec->m_iSensitivity, 102);
    EXPECT_EQ(rec->m_iOption2, -103);
    EXPECT_EQ(rec->m_iOption4, 104);
    EXPECT_EQ(rec->m_iAudioMessages, 105);
    EXPECT_EQ(rec->m_strUserText, L"s6\u00E9");
    EXPECT_EQ(rec->m_iOption3, 107);
    // Now present, and m_iOption5 behind it still reads -109, so both fields were found in their
    // new places.
    EXPECT_EQ(rec->m_strTrackName, L"s8\u00E9");
    EXPECT_EQ(rec->m_iOption5, -109);
    EXPECT_EQ(rec->m_iAcceptanceLevel, 0);
    EXPECT_EQ(rec->m_rcWindow.left, 0);
    EXPECT_EQ(rec->m_rcWindow.top, 0);
    EXPECT_EQ(rec->m_rcWindow.right, 0);
    EXPECT_EQ(rec->m_rcWindow.bottom, 0);
    EXPECT_EQ(rec->m_strCurrentChapter, L"");
    EXPECT_EQ(rec->m_iVersion, 2);
    // Shows that the number kept in m_iVersion, 2, is not what gets written.
    ExpectBytes(StoreObject(*rec), kCDATAUsrPreferencesV2WrittenBack);
  }
  {
    SCOPED_TRACE("stored version 3");
    const auto rec = LoadObject<CDATAUsrPreferences>(kCDATAUsrPreferencesV3);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iSetting, 101);
    EXPECT_EQ(rec->m_iSensitivity, 102);
    EXPECT_EQ(rec->m_iOption2, -103);
    EXPECT_EQ(rec->m_iOption4, 104);
    EXPECT_EQ(rec->m_iAudioMessages, 105);
    EXPECT_EQ(rec->m_strUserText, L"s6\u00E9");
    EXPECT_EQ(rec->m_iOption3, 107);
    EXPECT_EQ(rec->m_strTrackName, L"s8\u00E9");
    EXPECT_EQ(rec->m_iOption5, -109);
    // The one value that separates this block from the one for version 2.
    EXPECT_EQ(rec->m_iAcceptanceLevel, 110);
    EXPECT_EQ(rec->m_rcWindow.left, 0);
    EXPECT_EQ(rec->m_rcWindow.top, 0);
    EXPECT_EQ(rec->m_rcWindow.right, 0);
    EXPECT_EQ(rec->m_rcWindow.bottom, 0);
    EXPECT_EQ(rec->m_strCurrentChapter, L"");
    EXPECT_EQ(rec->m_iVersion, 3);
    ExpectBytes(StoreObject(*rec), kCDATAUsrPreferencesV3WrittenBack);
  }
}

// Several settings do not start at zero: 5 for m_iSetting, 1 for the audio messages and -1 for
// m_iOption3. A freshly made record and a Reset one are not equal here, so the two lists of values
// must be kept apart.
TEST(RecordBytes, CDATAUsrPreferencesInitialValues) {
  CDATAUsrPreferences rec;
  EXPECT_EQ(rec.m_iSetting, 5);
  EXPECT_EQ(rec.m_iSensitivity, 0);
  EXPECT_EQ(rec.m_iOption2, 0);
  EXPECT_EQ(rec.m_iOption4, 0);
  EXPECT_EQ(rec.m_iAudioMessages, 1);
  // The constructor puts this text in, and Reset leaves the field empty instead.
  EXPECT_EQ(rec.m_strUserText, L"Test");
  EXPECT_EQ(rec.m_iOption3, -1);
  EXPECT_EQ(rec.m_strTrackName, L"");
  EXPECT_EQ(rec.m_iOption5, 0);
  EXPECT_EQ(rec.m_iAcceptanceLevel, 0);
  EXPECT_EQ(rec.m_rcWindow.left, 0);
  EXPECT_EQ(rec.m_rcWindow.top, 0);
  EXPECT_EQ(rec.m_rcWindow.right, 0);
  EXPECT_EQ(rec.m_rcWindow.bottom, 0);
  EXPECT_EQ(rec.m_strCurrentChapter, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iSetting, 5);
  EXPECT_EQ(rec.m_iSensitivity, 0);
  EXPECT_EQ(rec.m_iOption2, 0);
  // 1 after Reset but 0 after construction; together with the user text this is where the two
  // states differ.
  EXPECT_EQ(rec.m_iOption4, 1);
  EXPECT_EQ(rec.m_iAudioMessages, 1);
  EXPECT_EQ(rec.m_strUserText, L"");
  EXPECT_EQ(rec.m_iOption3, -1);
  EXPECT_EQ(rec.m_strTrackName, L"");
  EXPECT_EQ(rec.m_iOption5, 0);
  EXPECT_EQ(rec.m_iAcceptanceLevel, 0);
  EXPECT_EQ(rec.m_rcWindow.left, 0);
  EXPECT_EQ(rec.m_rcWindow.top, 0);
  EXPECT_EQ(rec.m_rcWindow.right, 0);
  EXPECT_EQ(rec.m_rcWindow.bottom, 0);
  EXPECT_EQ(rec.m_strCurrentChapter, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Version 3 has two strings and six integers in 70 bytes. The record begins with the chapter and
// has no ID field of its own.
const Fixture kCDATAUsrProgressV3 = {
    "ffff01001000434441544155737250726f6772657373",  // new class CDATAUsrProgress, schema 1
    "03000000",  // version 3
    "fffeff0373003100e900",  // m_strChapter
    "66000000",  // m_iExerciseType
    "99ffffff",  // m_iActivityID
    "fffeff0373003400e900",  // m_strDateTime
    "69000000",  // m_iItem
    "96ffffff",  // m_iScore
    "6b000000",  // m_iKeyExtra
    "6c000000",  // m_iValueExtra
};
// Version 4 includes m_iValueExtra, which must be taken from the stream and not left at its
// starting value.
const Fixture kCDATAUsrProgressNewer = {
    "ffff01001000434441544155737250726f6772657373",  // new class CDATAUsrProgress, schema 1
    "04000000",  // version 4
    "fffeff0373003100e900",  // m_strChapter
    "66000000",  // m_iExerciseType
    "99ffffff",  // m_iActivityID
    "fffeff0373003400e900",  // m_strDateTime
    "69000000",  // m_iItem
    "96ffffff",  // m_iScore
    "6b000000",  // m_iKeyExtra
    "6c000000",  // m_iValueExtra
};
// The first form stops at m_iKeyExtra and has 66 bytes.
const Fixture kCDATAUsrProgressV1 = {
    "ffff01001000434441544155737250726f6772657373",  // new class CDATAUsrProgress, schema 1
    "01000000",  // version 1
    "fffeff0373003100e900",  // m_strChapter
    "66000000",  // m_iExerciseType
    "99ffffff",  // m_iActivityID
    "fffeff0373003400e900",  // m_strDateTime
    "69000000",  // m_iItem
    "96ffffff",  // m_iScore
    "6b000000",  // m_iKeyExtra
};
// The added m_iValueExtra is written as 5, its starting value, and not as 0.
const Fixture kCDATAUsrProgressV1WrittenBack = {
    "ffff01001000434441544155737250726f6772657373",  // new class CDATAUsrProgress, schema 1
    "03000000",  // version 3
    "fffeff0373003100e900",  // m_strChapter
    "66000000",  // m_iExerciseType
    "99ffffff",  // m_iActivityID
    "fffeff0373003400e900",  // m_strDateTime
    "69000000",  // m_iItem
    "96ffffff",  // m_iScore
    "6b000000",  // m_iKeyExtra
    "05000000",  // m_iValueExtra
};
// Version 2 has the same fields as version 1, so just the number in the version word is new.
const Fixture kCDATAUsrProgressV2 = {
    "ffff01001000434441544155737250726f6772657373",  // new class CDATAUsrProgress, schema 1
    "02000000",  // version 2
    "fffeff0373003100e900",  // m_strChapter
    "66000000",  // m_iExerciseType
    "99ffffff",  // m_iActivityID
    "fffeff0373003400e900",  // m_strDateTime
    "69000000",  // m_iItem
    "96ffffff",  // m_iScore
    "6b000000",  // m_iKeyExtra
};
// Equal to the rewritten version 1 record byte for byte, since both old forms lack the same single
// field.
const Fixture kCDATAUsrProgressV2WrittenBack = {
    "ffff01001000434441544155737250726f6772657373",  // new class CDATAUsrProgress, schema 1
    "03000000",  // version 3
    "fffeff0373003100e900",  // m_strChapter
    "66000000",  // m_iExerciseType
    "99ffffff",  // m_iActivityID
    "fffeff0373003400e900",  // m_strDateTime
    "69000000",  // m_iItem
    "96ffffff",  // m_iScore
    "6b000000",  // m_iKeyExtra
    "05000000",  // m_iValueExtra
};

// The values start with a string, s1, because the chapter is first. m_iValueExtra gets 108, far
// from its starting value 5.
void Fill(CDATAUsrProgress& rec) {
  rec.m_strChapter = L"s1\u00E9";
  rec.m_iExerciseType = 102;
  rec.m_iActivityID = -103;
  rec.m_strDateTime = L"s4\u00E9";
  rec.m_iItem = 105;
  rec.m_iScore = -106;
  rec.m_iKeyExtra = 107;
  rec.m_iValueExtra = 108;
  MarkUnstoredMembers(rec);
}

// The chapter is expected at offset 26, the date and time text at 44 and the extra value at 66.
TEST(RecordBytes, CDATAUsrProgressStored) {
  CDATAUsrProgress rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAUsrProgressV3);
}

// Four versions are read. For 3 and 4 the extra value is 108, for 1 and 2 it is 5.
TEST(RecordBytes, CDATAUsrProgressRead) {
  {
    SCOPED_TRACE("stored version 3");
    const auto rec = LoadObject<CDATAUsrProgress>(kCDATAUsrProgressV3);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_strChapter, L"s1\u00E9");
    EXPECT_EQ(rec->m_iExerciseType, 102);
    EXPECT_EQ(rec->m_iActivityID, -103);
    EXPECT_EQ(rec->m_strDateTime, L"s4\u00E9");
    EXPECT_EQ(rec->m_iItem, 105);
    EXPECT_EQ(rec->m_iScore, -106);
    EXPECT_EQ(rec->m_iKeyExtra, 107);
    EXPECT_EQ(rec->m_iValueExtra, 108);
  }
  {
    SCOPED_TRACE("stored version 4");
    const auto rec = LoadObject<CDATAUsrProgress>(kCDATAUsrProgressNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_strChapter, L"s1\u00E9");
    EXPECT_EQ(rec->m_iExerciseType, 102);
    EXPECT_EQ(rec->m_iActivityID, -103);
    EXPECT_EQ(rec->m_strDateTime, L"s4\u00E9");
    EXPECT_EQ(rec->m_iItem, 105);
    EXPECT_EQ(rec->m_iScore, -106);
    EXPECT_EQ(rec->m_iKeyExtra, 107);
    EXPECT_EQ(rec->m_iValueExtra, 108);
  }
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAUsrProgress>(kCDATAUsrProgressV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_strChapter, L"s1\u00E9");
    EXPECT_EQ(rec->m_iExerciseType, 102);
    EXPECT_EQ(rec->m_iActivityID, -103);
    EXPECT_EQ(rec->m_strDateTime, L"s4\u00E9");
    EXPECT_EQ(rec->m_iItem, 105);
    EXPECT_EQ(rec->m_iScore, -106);
    EXPECT_EQ(rec->m_iKeyExtra, 107);
    // The value from construction shows through because the stream has nothing for this field.
    EXPECT_EQ(rec->m_iValueExtra, 5);
    ExpectBytes(StoreObject(*rec), kCDATAUsrProgressV1WrittenBack);
  }
  {
    SCOPED_TRACE("stored version 2");
    // Reading an extra value from this stream would fail at its end, so the field must be tied to
    // version 3 and not to version 2.
    const auto rec = LoadObject<CDATAUsrProgress>(kCDATAUsrProgressV2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_strChapter, L"s1\u00E9");
    EXPECT_EQ(rec->m_iExerciseType, 102);
    EXPECT_EQ(rec->m_iActivityID, -103);
    EXPECT_EQ(rec->m_strDateTime, L"s4\u00E9");
    EXPECT_EQ(rec->m_iItem, 105);
    EXPECT_EQ(rec->m_iScore, -106);
    EXPECT_EQ(rec->m_iKeyExtra, 107);
    EXPECT_EQ(rec->m_iValueExtra, 5);
    ExpectBytes(StoreObject(*rec), kCDATAUsrProgressV2WrittenBack);
  }
}

// m_iValueExtra starts at 5. Records of versions 1 and 2 get this number too, so changing it
// changes how old progress is read.
TEST(RecordBytes, CDATAUsrProgressInitialValues) {
  CDATAUsrProgress rec;
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_iExerciseType, 0);
  EXPECT_EQ(rec.m_iActivityID, 0);
  EXPECT_EQ(rec.m_strDateTime, L"");
  EXPECT_EQ(rec.m_iItem, 0);
  EXPECT_EQ(rec.m_iScore, 0);
  EXPECT_EQ(rec.m_iKeyExtra, 0);
  EXPECT_EQ(rec.m_iValueExtra, 5);
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_strChapter, L"");
  EXPECT_EQ(rec.m_iExerciseType, 0);
  EXPECT_EQ(rec.m_iActivityID, 0);
  EXPECT_EQ(rec.m_strDateTime, L"");
  EXPECT_EQ(rec.m_iItem, 0);
  EXPECT_EQ(rec.m_iScore, 0);
  EXPECT_EQ(rec.m_iKeyExtra, 0);
  // Reset has to bring the 5 back after Fill had set 108.
  EXPECT_EQ(rec.m_iValueExtra, 5);
  ExpectUnstoredMembersCleared(rec);
}

// Version 2 with three strings and four integers, 74 bytes. The integers stand together between
// the first string and the last two.
const Fixture kCDATAUsrStatisticsV2 = {
    "ffff01001200434441544155737253746174697374696373",  // new class CDATAUsrStatistics, schema 1
    "02000000",  // version 2
    "fffeff0373003100e900",  // m_strSessionText
    "66000000",  // m_iSessionValue
    "99ffffff",  // m_iValue1
    "68000000",  // m_iValue2
    "69000000",  // m_iValue3
    "fffeff0373003600e900",  // m_strDate
    "fffeff0373003700e900",  // m_strComment
};
// Version 3 is one above the current form and has the same seven fields.
const Fixture kCDATAUsrStatisticsNewer = {
    "ffff01001200434441544155737253746174697374696373",  // new class CDATAUsrStatistics, schema 1
    "03000000",  // version 3
    "fffeff0373003100e900",  // m_strSessionText
    "66000000",  // m_iSessionValue
    "99ffffff",  // m_iValue1
    "68000000",  // m_iValue2
    "69000000",  // m_iValue3
    "fffeff0373003600e900",  // m_strDate
    "fffeff0373003700e900",  // m_strComment
};
// Version 1 has the field list of version 2, so no field depends on the version in this class.
const Fixture kCDATAUsrStatisticsV1 = {
    "ffff01001200434441544155737253746174697374696373",  // new class CDATAUsrStatistics, schema 1
    "01000000",  // version 1
    "fffeff0373003100e900",  // m_strSessionText
    "66000000",  // m_iSessionValue
    "99ffffff",  // m_iValue1
    "68000000",  // m_iValue2
    "69000000",  // m_iValue3
    "fffeff0373003600e900",  // m_strDate
    "fffeff0373003700e900",  // m_strComment
};
// The record keeps its 74 bytes when written again; only the version word changes from 1 to 2.
const Fixture kCDATAUsrStatisticsV1WrittenBack = {
    "ffff01001200434441544155737253746174697374696373",  // new class CDATAUsrStatistics, schema 1
    "02000000",  // version 2
    "fffeff0373003100e900",  // m_strSessionText
    "66000000",  // m_iSessionValue
    "99ffffff",  // m_iValue1
    "68000000",  // m_iValue2
    "69000000",  // m_iValue3
    "fffeff0373003600e900",  // m_strDate
    "fffeff0373003700e900",  // m_strComment
};

// The date and the comment are strings at the end, s6 and s7, while the session text opens the
// record with s1.
void Fill(CDATAUsrStatistics& rec) {
  rec.m_strSessionText = L"s1\u00E9";
  rec.m_iSessionValue = 102;
  rec.m_iValue1 = -103;
  rec.m_iValue2 = 104;
  rec.m_iValue3 = 105;
  rec.m_strDate = L"s6\u00E9";
  rec.m_strComment = L"s7\u00E9";
  MarkUnstoredMembers(rec);
}

// The integers lie at offsets 38 to 53. With the date at 54 a value too many or too few would show
// there.
TEST(RecordBytes, CDATAUsrStatisticsStored) {
  CDATAUsrStatistics rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAUsrStatisticsV2);
}

// Three versions and the same expectations in each block, as none of them lacks a field.
TEST(RecordBytes, CDATAUsrStatisticsRead) {
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAUsrStatistics>(kCDATAUsrStatisticsV2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_strSessionText, L"s1\u00E9");
    EXPECT_EQ(rec->m_iSessionValue, 102);
    EXPECT_EQ(rec->m_iValue1, -103);
    EXPECT_EQ(rec->m_iValue2, 104);
    EXPECT_EQ(rec->m_iValue3, 105);
    EXPECT_EQ(rec->m_strDate, L"s6\u00E9");
    EXPECT_EQ(rec->m_strComment, L"s7\u00E9");
  }
  {
    SCOPED_TRACE("stored version 3");
    const auto rec = LoadObject<CDATAUsrStatistics>(kCDATAUsrStatisticsNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_strSessionText, L"s1\u00E9");
    EXPECT_EQ(rec->m_iSessionValue, 102);
    EXPECT_EQ(rec->m_iValue1, -103);
    EXPECT_EQ(rec->m_iValue2, 104);
    EXPECT_EQ(rec->m_iValue3, 105);
    EXPECT_EQ(rec->m_strDate, L"s6\u00E9");
    EXPECT_EQ(rec->m_strComment, L"s7\u00E9");
  }
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAUsrStatistics>(kCDATAUsrStatisticsV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_strSessionText, L"s1\u00E9");
    EXPECT_EQ(rec->m_iSessionValue, 102);
    EXPECT_EQ(rec->m_iValue1, -103);
    EXPECT_EQ(rec->m_iValue2, 104);
    EXPECT_EQ(rec->m_iValue3, 105);
    EXPECT_EQ(rec->m_strDate, L"s6\u00E9");
    EXPECT_EQ(rec->m_strComment, L"s7\u00E9");
    // Although no field was added, the version must still rise to the current one when the record
    // is saved.
    ExpectBytes(StoreObject(*rec), kCDATAUsrStatisticsV1WrittenBack);
  }
}

// Four integers start at 0 and three texts empty. There is no default date, so a new record does
// not claim a time.
TEST(RecordBytes, CDATAUsrStatisticsInitialValues) {
  CDATAUsrStatistics rec;
  EXPECT_EQ(rec.m_strSessionText, L"");
  EXPECT_EQ(rec.m_iSessionValue, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_strDate, L"");
  EXPECT_EQ(rec.m_strComment, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_strSessionText, L"");
  EXPECT_EQ(rec.m_iSessionValue, 0);
  EXPECT_EQ(rec.m_iValue1, 0);
  EXPECT_EQ(rec.m_iValue2, 0);
  EXPECT_EQ(rec.m_iValue3, 0);
  EXPECT_EQ(rec.m_strDate, L"");
  EXPECT_EQ(rec.m_strComment, L"");
  ExpectUnstoredMembersCleared(rec);
}

// Three integers and two strings in 55 bytes, version 2. The last time is stored before the first
// time.
const Fixture kCDATAUsrTrackV2 = {
    "ffff01000d004344415441557372547261636b",  // new class CDATAUsrTrack, schema 1
    "02000000",  // version 2
    "65000000",  // m_iKind
    "66000000",  // m_iKey
    "99ffffff",  // m_iFlags
    "fffeff0373003400e900",  // m_strLastTime
    "fffeff0373003500e900",  // m_strFirstTime
};
// Version 3 must be read like version 2, and the record also has to remember the 3.
const Fixture kCDATAUsrTrackNewer = {
    "ffff01000d004344415441557372547261636b",  // new class CDATAUsrTrack, schema 1
    "03000000",  // version 3
    "65000000",  // m_iKind
    "66000000",  // m_iKey
    "99ffffff",  // m_iFlags
    "fffeff0373003400e900",  // m_strLastTime
    "fffeff0373003500e900",  // m_strFirstTime
};
// Version 1 holds the same five fields; the difference lies in the version word at offset 19.
const Fixture kCDATAUsrTrackV1 = {
    "ffff01000d004344415441557372547261636b",  // new class CDATAUsrTrack, schema 1
    "01000000",  // version 1
    "65000000",  // m_iKind
    "66000000",  // m_iKey
    "99ffffff",  // m_iFlags
    "fffeff0373003400e900",  // m_strLastTime
    "fffeff0373003500e900",  // m_strFirstTime
};
// Written again, the record differs from its old form in that one word alone.
const Fixture kCDATAUsrTrackV1WrittenBack = {
    "ffff01000d004344415441557372547261636b",  // new class CDATAUsrTrack, schema 1
    "02000000",  // version 2
    "65000000",  // m_iKind
    "66000000",  // m_iKey
    "99ffffff",  // m_iFlags
    "fffeff0373003400e900",  // m_strLastTime
    "fffeff0373003500e900",  // m_strFirstTime
};

// The last time gets s4 and the first time s5, which records an order that is easy to turn round.
void Fill(CDATAUsrTrack& rec) {
  rec.m_iKind = 101;
  rec.m_iKey = 102;
  rec.m_iFlags = -103;
  rec.m_strLastTime = L"s4\u00E9";
  rec.m_strFirstTime = L"s5\u00E9";
  MarkUnstoredMembers(rec);
}

// If the two times were exchanged, the difference would appear at offset 41, the digit of the
// string that starts at 35.
TEST(RecordBytes, CDATAUsrTrackStored) {
  CDATAUsrTrack rec;
  Fill(rec);
  ExpectBytes(StoreObject(rec), kCDATAUsrTrackV2);
  // Not set by Fill, so the number comes from the class itself and equals the version in the
  // stored bytes.
  EXPECT_EQ(rec.m_iVersion, 2);
}

// Reads versions 2, 3 and 1. Five fields are the same each time, and the version member is what
// changes.
TEST(RecordBytes, CDATAUsrTrackRead) {
  {
    SCOPED_TRACE("stored version 2");
    const auto rec = LoadObject<CDATAUsrTrack>(kCDATAUsrTrackV2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iKind, 101);
    EXPECT_EQ(rec->m_iKey, 102);
    EXPECT_EQ(rec->m_iFlags, -103);
    EXPECT_EQ(rec->m_strLastTime, L"s4\u00E9");
    EXPECT_EQ(rec->m_strFirstTime, L"s5\u00E9");
    EXPECT_EQ(rec->m_iVersion, 2);
  }
  {
    SCOPED_TRACE("stored version 3");
    const auto rec = LoadObject<CDATAUsrTrack>(kCDATAUsrTrackNewer);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iKind, 101);
    EXPECT_EQ(rec->m_iKey, 102);
    EXPECT_EQ(rec->m_iFlags, -103);
    EXPECT_EQ(rec->m_strLastTime, L"s4\u00E9");
    EXPECT_EQ(rec->m_strFirstTime, L"s5\u00E9");
    // The higher number is kept as found and not lowered to the 2 that the class writes.
    EXPECT_EQ(rec->m_iVersion, 3);
  }
  {
    SCOPED_TRACE("stored version 1");
    const auto rec = LoadObject<CDATAUsrTrack>(kCDATAUsrTrackV1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_iKind, 101);
    EXPECT_EQ(rec->m_iKey, 102);
    EXPECT_EQ(rec->m_iFlags, -103);
    EXPECT_EQ(rec->m_strLastTime, L"s4\u00E9");
    EXPECT_EQ(rec->m_strFirstTime, L"s5\u00E9");
    // The record still knows that it was read as version 1, yet the next line expects version 2 in
    // its bytes.
    EXPECT_EQ(rec->m_iVersion, 1);
    ExpectBytes(StoreObject(*rec), kCDATAUsrTrackV1WrittenBack);
  }
}

// Three integers and two time texts are at 0 and empty. The version member is not part of this
// test, as its value after construction and Reset is a separate matter.
TEST(RecordBytes, CDATAUsrTrackInitialValues) {
  CDATAUsrTrack rec;
  EXPECT_EQ(rec.m_iKind, 0);
  EXPECT_EQ(rec.m_iKey, 0);
  EXPECT_EQ(rec.m_iFlags, 0);
  EXPECT_EQ(rec.m_strLastTime, L"");
  EXPECT_EQ(rec.m_strFirstTime, L"");
  Fill(rec);
  rec.Reset();
  EXPECT_EQ(rec.m_iKind, 0);
  EXPECT_EQ(rec.m_iKey, 0);
  EXPECT_EQ(rec.m_iFlags, 0);
  EXPECT_EQ(rec.m_strLastTime, L"");
  EXPECT_EQ(rec.m_strFirstTime, L"");
  ExpectUnstoredMembersCleared(rec);
}

}  // namespace
