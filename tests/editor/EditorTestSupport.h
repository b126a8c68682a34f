#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/IEditorDelegate.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IGraphicsEditor.h"
#include "tests/framework/graphics/ScriptedPlatform.h"
#include "framework/graphics/recording/RecordingBackend.h"
#include "plugin/VardelQ5870.h"
#include "tests/framework/graphics/DrawingQueries.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

// A graphics context on the recording back end with a scripted platform and a hand-driven clock.
// It carries no fonts, so it reads the editor's from the project's font folder.
struct RecordingContext
{
  explicit RecordingContext(int width = 800, int height = 600)
  {
    auto backend = std::make_unique<RecordingBackend>();
    recorder = backend.get();
    graphics = new IGraphics(std::move(backend), width, height, 60, 1.f);
    graphics->AddFontFolder(VQ_FONT_SOURCE_DIR);
    auto scripted = std::make_unique<ScriptedPlatform>();
    platform = scripted.get();
    graphics->SetPlatform(std::move(scripted));
  }

  IGraphics* graphics = nullptr; // owned by whoever takes it
  RecordingBackend* recorder = nullptr;
  ScriptedPlatform* platform = nullptr;
};

// The plug-in with its editor open on a recording context (instead of its own window).
struct EditorFixture : ::testing::Test
{
  EditorFixture()
  {
    plug.mMakeGraphicsFunc = [this] {
      RecordingContext context;
      recorder = context.recorder;
      platform = context.platform;
      ++contextsMade;
      return context.graphics;
    };
    graphics = OpenEditor(plug);
  }
  ~EditorFixture() override { CloseEditor(plug); }

  template <typename T>
  T* Tagged(int ctrlTag) const
  {
    return dynamic_cast<T*>(graphics->GetControlWithTag(ctrlTag));
  }

  VardelQ5870 plug{InstanceInfo{}};
  IGraphics* graphics = nullptr;
  RecordingBackend* recorder = nullptr;
  ScriptedPlatform* platform = nullptr;
  int contextsMade = 0;
};

inline void ExpectRectNear(const IRECT& expected, const IRECT& actual, const char* what, float tolerance = 0.01f)
{
  EXPECT_NEAR(expected.L, actual.L, tolerance) << what;
  EXPECT_NEAR(expected.T, actual.T, tolerance) << what;
  EXPECT_NEAR(expected.R, actual.R, tolerance) << what;
  EXPECT_NEAR(expected.B, actual.B, tolerance) << what;
}

// Every number of every primitive, and the rest as described: two pictures alike to the last bit.
inline std::vector<std::string> ExactPicture(const std::vector<DrawCall>& calls)
{
  std::vector<std::string> picture;
  for (const DrawCall& call : calls)
  {
    std::string line = Describe(call);
    char number[32];
    for (float value : {call.rect.L, call.rect.T, call.rect.R, call.rect.B})
    {
      std::snprintf(number, sizeof(number), " %a", static_cast<double>(value));
      line += number;
    }
    for (float value : call.values)
    {
      std::snprintf(number, sizeof(number), " %a", static_cast<double>(value));
      line += number;
    }
    picture.push_back(line);
  }
  return picture;
}
