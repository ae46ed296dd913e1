// The one font family the screens are designed for; the application object maps it onto a
// metric-near family where it is not installed.
#pragma once

inline constexpr char OntwerpLetter[] = "Segoe UI";
