// Dutch forms of amounts (whole cents) and ISO dates. Never raise.
#pragma once

#include <string>

std::string FormatBedrag(const std::string& centen);
std::string FormatDatum(const std::string& datum);
