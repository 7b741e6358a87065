// The pronunciation screens' waveform pair: the model sound above, the learner's recording
// below, each in its own waveform window with the colours of the variables files.
#pragma once

#include <memory>

#include "framework/windows/TPanel.h"
#include "speech/TSoundWave.h"

class CSoundWaveComponent : public TPanel {
  DECLARE_DYNCREATE(CSoundWaveComponent)

 public:
  CSoundWaveComponent() = default;
  ~CSoundWaveComponent() override;

  void CreateWaveWindows();
  TSoundWave* GetNativeWave() const { return m_pNativeWave.get(); }
  TSoundWave* GetUserWave() const { return m_pUserWave.get(); }

 private:
  std::unique_ptr<TSoundWave> m_pNativeWave;
  std::unique_ptr<TSoundWave> m_pUserWave;
};
