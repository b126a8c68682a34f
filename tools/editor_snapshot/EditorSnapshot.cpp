// Draws the plug-in's editor at 800 x 600 with the default preset, its meters fed from the demo
// bass line played through the plug-in, and writes the picture as PNG. With --window it then
// shows the editor in an X11 window, the bass line looping, until the window is closed.
//
//   editor_snapshot <picture.png> [--window]

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/graphics/IGraphicsEditor.h"
#include "framework/graphics/linux/IGraphicsLinux.h"
#include "plugin/VardelQ5870.h"
#include "tools/audio/BassLine.h"

namespace
{
constexpr int kSampleRate = 48000;
// One idle tick's worth of audio: 20 ms.
constexpr int kBlockFrames = kSampleRate / 50;
constexpr double kSignalSeconds = 2.0;

// Plays the signal through the plug-in one block at a time, from where it left off, looping.
class Player
{
public:
  Player(VardelQ5870& plug, std::vector<double> signal)
    : mPlug(plug), mSignal(std::move(signal)), mLeft(kBlockFrames), mRight(kBlockFrames), mOutLeft(kBlockFrames),
      mOutRight(kBlockFrames)
  {
  }

  void PlayBlock()
  {
    for (int i = 0; i < kBlockFrames; ++i)
    {
      mLeft[static_cast<std::size_t>(i)] = mRight[static_cast<std::size_t>(i)] = mSignal[mPosition];
      mPosition = (mPosition + 1) % mSignal.size();
    }
    double* inputs[2] = {mLeft.data(), mRight.data()};
    double* outputs[2] = {mOutLeft.data(), mOutRight.data()};
    AEffect* effect = &mPlug.GetAEffect();
    effect->processDoubleReplacing(effect, inputs, outputs, kBlockFrames);
  }

private:
  VardelQ5870& mPlug;
  std::vector<double> mSignal;
  std::size_t mPosition = 0;
  std::vector<double> mLeft, mRight, mOutLeft, mOutRight;
};
} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: %s <picture.png> [--window]\n", argv[0]);
    return 2;
  }
  const std::string picturePath = argv[1];
  const bool showWindow = argc > 2 && std::strcmp(argv[2], "--window") == 0;

  VardelQ5870 plug{InstanceInfo{}};
  AEffect* effect = &plug.GetAEffect();
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kSampleRate));
  plug.RestorePreset(0);

  auto* graphics = dynamic_cast<IGraphicsLinux*>(OpenEditor(plug));
  if (!graphics)
  {
    std::fprintf(stderr, "the editor did not open\n");
    return 1;
  }

  Player player(plug, SynthesiseBassLine(kSampleRate, kSignalSeconds));
  const int blocks = static_cast<int>(kSignalSeconds * kSampleRate) / kBlockFrames;
  for (int i = 0; i < blocks; ++i)
  {
    player.PlayBlock();
    plug.OnIdleTick();
    graphics->OnFrame();
  }
  graphics->Draw();
  if (!graphics->GetCairo().WritePng(picturePath))
  {
    std::fprintf(stderr, "could not write %s\n", picturePath.c_str());
    return 1;
  }
  std::printf("editor picture: %s (%d x %d)\n", picturePath.c_str(), graphics->GetCairo().PixelWidth(),
              graphics->GetCairo().PixelHeight());

  if (showWindow)
  {
    if (!graphics->OpenTopLevelWindow("VardelQ5870"))
    {
      std::fprintf(stderr, "no X display: the window cannot open\n");
      return 1;
    }
    graphics->RunUntilClosed([&] {
      if (plug.PumpIdleTimer())
        player.PlayBlock();
    });
  }
  CloseEditor(plug);
  return 0;
}
