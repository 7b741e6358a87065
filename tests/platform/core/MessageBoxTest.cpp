/*
 * Checks message boxes without showing any. A MessageBoxRecorder installs itself as the presenter
 * for its lifetime, stores each request and returns a chosen answer; with no presenter, the text
 * goes to standard error and the default button is the answer. Recorders nest, so they have to be
 * destroyed in reverse order of creation.
 */
#include "platform/core/MessageBox.h"

#include <gtest/gtest.h>

#include "platform/core/MessageBoxRecorder.h"

namespace {

TEST(MessageBox, RecorderRecordsAndAnswers) {
  plat::MessageBoxRecorder recorder;
  EXPECT_EQ(plat::MessageBox(nullptr, L"Saved.", L"Orvalis", MB_OK | MB_ICONINFORMATION), IDOK);
  // Until an answer is set the recorder returned IDOK for the OK box; from here on it returns this
  // one.
  recorder.SetAnswer(IDCANCEL);
  EXPECT_EQ(plat::MessageBox(nullptr, L"Retry?", nullptr, MB_RETRYCANCEL | MB_TASKMODAL), IDCANCEL);
  const auto requests = recorder.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text, L"Saved.");
  EXPECT_EQ(requests[0].caption, L"Orvalis");
  EXPECT_EQ(requests[0].flags & MB_ICONMASK, MB_ICONINFORMATION);
  EXPECT_EQ(requests[1].caption, L"Error") << "the platform's default caption";
  // The buttons are derived from the flags and listed in the order shown, which is also the order
  // that the default-button flags count in.
  EXPECT_EQ(requests[1].Buttons(), (std::vector<int>{IDRETRY, IDCANCEL}));
  EXPECT_EQ(requests[1].flags & MB_MODEMASK, MB_TASKMODAL);
}

TEST(MessageBox, DefaultButtonsAndPlatformValues) {
  struct Case {
    UINT flags;
    int answer;
  };
  // A default-button flag picks by position: the second of Yes and No is No. A position beyond the
  // last button falls back to the first, as the final row shows for a box with OK alone.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_OK | MB_DEFBUTTON3, IDOK},
  };
  for (const auto& c : cases) {
    const plat::MessageBoxRequest request{nullptr, L"", L"", c.flags};
    EXPECT_EQ(request.DefaultButton(), c.answer) << c.flags;
  }
  // Without a presenter the text goes to standard error and the default is the answer.
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat::MessageBox(nullptr, L"No presenter", L"Cap", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cap: No presenter\n");
  static_assert(MB_ICONERROR == 0x10 && MB_ICONQUESTION == 0x20 && MB_ICONWARNING == 0x30 && MB_TASKMODAL == 0x2000);
  static_assert(IDOK == 1 && IDCANCEL == 2 && IDRETRY == 4 && IDYES == 6 && IDNO == 7);
}

TEST(MessageBox, RecorderRestoresThePreviousPresenter) {
  plat::MessageBoxRecorder outer;
  {
    plat::MessageBoxRecorder inner;
    plat::MessageBox(nullptr, L"inner", nullptr, MB_OK);
    EXPECT_EQ(inner.Count(), 1u);
  }
  // The inner recorder is gone and had kept its own request, so the outer one receives this call
  // and counts one, not two.
  plat::MessageBox(nullptr, L"outer", nullptr, MB_OK);
  ASSERT_EQ(outer.Count(), 1u);
  EXPECT_EQ(outer.Requests()[0].text, L"outer");
}

}  // namespace
