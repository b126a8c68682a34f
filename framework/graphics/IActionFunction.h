#pragma once

#include <functional>

class IControl;

// What a control runs when it is clicked or changed; it receives the control.
using IActionFunction = std::function<void(IControl* pCaller)>;
// Run when a control's animation has finished.
using IAnimationEndFunction = std::function<void(IControl* pCaller)>;

// The stock action that plays a vector button's click animation on the caller. Its body lives with
// the control classes.
void SplashClickActionFunc(IControl* pCaller);
