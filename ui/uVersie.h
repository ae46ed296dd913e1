// Built-in values that several windows show or use; each is defined here and nowhere else.
#pragma once

// The version of the window caption, the about box and the update comparison.
inline constexpr char ProgramVersie[] = "2.4";

// The application title: caption of the program's message boxes.
inline constexpr char ApplicatieTitel[] = "Zalvento client";

// The service's web application, opened by the about box's link and by "Zalvento &online".
inline constexpr char WebAppAdres[] = "https://app.zalvento.nl/";
