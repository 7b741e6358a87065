// The Basic Simulation menu (canvas 526): three situations with their pictures and radio buttons,
// the learner's gender and age, Begin, which opens the simulation chapter and starts canvas 527
// with these choices, and Playback, which replays the last run there (enabled once a run of two
// or more turns was left).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"

class CBasicSimsClickArea;
class COptionButton;
class TEdit;
namespace plat {
class CComboBox;
}

class CCanvasBasicSimsMenu : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasBasicSimsMenu)

 public:
  static constexpr UINT kAgeId = 174;
  static constexpr UINT kGenderId = 188;
  static constexpr int kBegin = 190;
  static constexpr int kPlayback = 168;
  static constexpr int kFirstRadio = 185;
  static constexpr UINT kSimulationScreen = 527;
  static constexpr UINT kHomeScreen = 500;

  CCanvasBasicSimsMenu();
  ~CCanvasBasicSimsMenu() override;

  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONWORKSHOPS"; }
  std::wstring GetLibraryName() override { return L"global.trl"; }
  std::wstring GetInstructionText() override;
  std::wstring GetSubtitleText() override { return {}; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  int GetSituation() const { return m_iSituation; }
  int GetGender() const { return m_iGender; }
  int GetAge() const { return m_iAge; }
  TEdit* GetAgeEdit() const { return m_pAgeEdit.get(); }
  plat::CComboBox* GetGenderList() const { return m_pGenderList.get(); }
  COptionButton* GetRadio(int situation) const;
  CBasicSimsClickArea* GetSituationPicture(int situation) const;
  TButtonText* GetSituationLabel() const { return m_pSituationLabel.get(); }
  TButtonText* GetLanguageLabel() const { return m_pLanguageLabel.get(); }
  TButtonPush* GetBeginButton() const { return m_pBegin.get(); }
  TButtonPush* GetPlaybackButton() const { return m_pPlayback.get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void CreateGenderAndAge();
  void CreateSituations();
  void CreateButtons();
  // Pictures, radios, the situation label, Begin and Playback from the information pane;
  // radioGap: the radios' distance under their pictures.
  void Place(int radioGap);
  void ChooseSituation(int situation);
  void Begin();
  void Playback(LPARAM data);
  void ShowTexts();

  int m_iAge = 0;
  int m_iSituation = 1;
  int m_iGender = 2;
  RECT m_rcLanguage{};
  std::unique_ptr<TButtonText> m_pGenderLabel;
  std::unique_ptr<plat::CComboBox> m_pGenderList;
  std::unique_ptr<TButtonText> m_pAgeLabel;
  std::unique_ptr<TEdit> m_pAgeEdit;
  std::unique_ptr<TButtonText> m_pLanguageLabel;
  std::array<std::unique_ptr<CBasicSimsClickArea>, 3> m_arrPictures;
  std::array<std::unique_ptr<COptionButton>, 3> m_arrRadios;
  std::unique_ptr<TButtonText> m_pSituationLabel;
  std::unique_ptr<TButtonPush> m_pBegin;
  std::unique_ptr<TButtonPush> m_pPlayback;
};
