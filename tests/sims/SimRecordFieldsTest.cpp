// Each field the simulation reads comes from its position in the record's text form.
#include <gtest/gtest.h>

#include "SimsTestRecords.h"
#include "sims/SimRecordFields.h"

namespace {

// Builds each kind of record from numbered fields, where field n holds the text n, so the value an
// accessor returns tells which position it read. Accessors with an index are also tried outside
// their range.
TEST(SimRecordFields, StateFieldsByPosition) {
  const auto s = MakeSimRecord<CDATACSimSTATE>(kStateSignature, NumberedFields(26));
  const int numbers[] = {simrec::SimId(*s), simrec::StateId(*s), simrec::UtterId(*s), simrec::MaxLoops(*s),
                         simrec::NoResponseState(*s), simrec::WrongResponseState(*s), simrec::Type(*s),
                         simrec::NextState(*s), simrec::Background(*s), simrec::ContextType(*s)};
  const int expected[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (std::size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(numbers[i], expected[i]) << i;
  EXPECT_EQ(simrec::Context(*s), L"12");
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(simrec::Key(*s, n), 13 + n) << n;
  // Keys 1 to 10 lie in fields 14 to 23. Field 24 is filled too, so 0 here comes from the range
  // check and not from an empty field.
  EXPECT_EQ(simrec::Key(*s, 11), 0);
  EXPECT_EQ(simrec::Label(*s), L"24");
  EXPECT_EQ(simrec::Movie(*s), L"25");
}

TEST(SimRecordFields, TransitionPairsByPosition) {
  const auto t = MakeSimRecord<CDATACSimTRANS>(kTransSignature, NumberedFields(24));
  EXPECT_EQ(simrec::SimId(*t), 1);
  EXPECT_EQ(simrec::OwnerState(*t), 3);
  // Values and targets alternate from field 5: pair 1 is fields 5 and 6, pair 10 is fields 23 and
  // 24, the last of the record.
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(simrec::KeyValue(*t, n), 5 + 2 * (n - 1)) << n;
    EXPECT_EQ(simrec::KeyTarget(*t, n), 6 + 2 * (n - 1)) << n;
  }
  EXPECT_EQ(simrec::KeyValue(*t, 0), 0);
}

TEST(SimRecordFields, UtteranceFieldsByPosition) {
  const auto u = MakeSimRecord<CDATACSimUTTER>(kUtterSignature, NumberedFields(26));
  EXPECT_EQ(simrec::SimId(*u), 1);
  EXPECT_EQ(simrec::UtterGroup(*u), 3);
  EXPECT_EQ(simrec::SegmentStart(*u), 5);
  EXPECT_EQ(simrec::SegmentDuration(*u), 6);
  EXPECT_EQ(simrec::SegmentX(*u), 7);
  EXPECT_EQ(simrec::SegmentY(*u), 8);
  EXPECT_EQ(simrec::Line(*u), L"11");
  EXPECT_EQ(simrec::Translation(*u), L"16");
  // Responses count from 0, unlike keys. The first five are fields 22 to 26, but the sixth is
  // field 13, so the position cannot be computed from the index alone.
  const wchar_t* responses[] = {L"22", L"23", L"24", L"25", L"26", L"13"};
  for (int i = 0; i < simrec::kResponseCount; ++i) EXPECT_EQ(simrec::Response(*u, i), responses[i]) << i;
  EXPECT_EQ(simrec::Response(*u, 6), L"");
}

TEST(SimRecordFields, AnimatedObjectFieldsByPosition) {
  const auto src = MakeSimRecord<CDATACSimAOSRC>(kAoSrcSignature, NumberedFields(7));
  EXPECT_EQ(simrec::SimId(*src), 1);
  EXPECT_EQ(simrec::AoId(*src), 3);
  EXPECT_EQ(simrec::AoX(*src), 5);
  EXPECT_EQ(simrec::AoY(*src), 6);
  // The object's id is field 4 here but field 3 in the source record, because field 3 of an action
  // holds its state.
  const auto act = MakeSimRecord<CDATACSimAOACT>(kAoActSignature, NumberedFields(7));
  EXPECT_EQ(simrec::SimId(*act), 1);
  EXPECT_EQ(simrec::ActState(*act), 3);
  EXPECT_EQ(simrec::AoId(*act), 4);
  EXPECT_EQ(simrec::Action(*act), 5);
  EXPECT_EQ(simrec::FirstFrame(*act), 6);
  EXPECT_EQ(simrec::LastFrame(*act), 7);
}

}  // namespace
