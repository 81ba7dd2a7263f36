#pragma once
// Keeps a popup at its portrait size while the window has the height for it, and shrinks
// it evenly where it has not (a landscape window is only 1080 canvas units tall). Put it on
// the popup's full-screen root: its centred children are measured as they are defined, and
// the root is scaled about the centre with its rectangle widened to match, so its backdrop
// still covers the whole window and takes every press.

#include "platform/Component.h"

class PopupFit : public engine::Component {
 public:
  float margin = 40.0f;  // canvas units kept clear above and below the content

  // Applies the fit for the canvas as it is now.
  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
};
