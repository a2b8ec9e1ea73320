// The attribution answer: organic installs play mode A, the others mode B.
#pragma once

#include <string>

class ConversionDataReceiver {
 public:
  // Whether the conversion data (a JSON text) says the install is organic: its field
  // "af_status" is exactly "Organic". Text that is not a JSON object is not organic.
  static bool IsOrganic(const std::string& conversionData);

  static void onConversionDataSuccess(const std::string& conversionData);
  static void onConversionDataFail(const std::string& error);
  static void onAppOpenAttribution(const std::string& attributionData);
  static void onAppOpenAttributionFailure(const std::string& error);
};
