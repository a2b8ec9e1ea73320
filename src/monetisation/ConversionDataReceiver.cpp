// Reading the attribution answer into the profile's mode switch.
#include "monetisation/ConversionDataReceiver.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/GM.h"

// Reduces the attribution answer to one flag in GM: true for an organic install or a failed
// request, false for other answers.
bool ConversionDataReceiver::IsOrganic(const std::string& conversionData) {
  // The false argument turns parse exceptions off: broken text gives a discarded value, which
  // is_object() rejects.
  const nlohmann::json data = nlohmann::json::parse(conversionData, nullptr, false);
  if (!data.is_object()) return false;
  auto status = data.find("af_status");
  return status != data.end() && status->is_string() && status->get<std::string>() == "Organic";
}

void ConversionDataReceiver::onConversionDataSuccess(const std::string& conversionData) {
  // An answer that is malformed or lacks "af_status" counts as non-organic, whereas a failed
  // request sets the flag to true.
  const bool organic = IsOrganic(conversionData);
  spdlog::info("attribution answer: {}", organic ? "organic install (mode A)" : "non-organic install (mode B)");
  spdlog::debug("attribution data: {}", conversionData);
  GM::SetIsBpackage1(organic);
}

void ConversionDataReceiver::onConversionDataFail(const std::string& error) {
  spdlog::info("attribution failed ({}): mode A", error);
  GM::SetIsBpackage1(true);
}

void ConversionDataReceiver::onAppOpenAttribution(const std::string&) {}

void ConversionDataReceiver::onAppOpenAttributionFailure(const std::string&) {}
