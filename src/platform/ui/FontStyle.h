#pragma once
// The faces text can be set in (DejaVu Sans and DejaVu Sans Bold).

namespace engine {

enum class FontStyle { Regular, Bold };

}  // namespace engine
