// The install-attribution SDK on the desktop: the conversion request is answered from the
// setting "attribution.conversion" ("organic", the default; "non-organic"; "fail") a
// frame or more after it is made, and in-app events go to the event writer the game sets.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/sdk/SdkTimeline.h"

namespace sdk {

struct ConversionListener {
  std::function<void(const std::string& conversionData)> success;  // a JSON text
  std::function<void(const std::string& error)> failure;
  std::function<void(const std::string& attributionData)> appOpen;
  std::function<void(const std::string& error)> appOpenFailure;
};

class AttributionSdk {
 public:
  using Values = std::map<std::string, std::string>;
  using EventWriter = std::function<void(const std::string& eventName, const Values& values)>;
  static constexpr double kAnswerSeconds = 0.1;

  explicit AttributionSdk(SdkTimeline& timeline) : m_timeline(timeline) {}

  // Asks for the conversion data; the answer goes to `listener` (the object named
  // `receiverName` on a phone).
  void RequestConversionData(const std::string& receiverName, ConversionListener listener);
  void SendEvent(const std::string& eventName, const Values& values);
  void SetEventWriter(EventWriter writer) { m_writer = std::move(writer); }

  // Replaces the setting (the command line's --attribution); nullopt goes back to it.
  void SetConversionOverride(std::optional<std::string> conversion) { m_override = std::move(conversion); }
  // The answer in use: "organic", "non-organic" or "fail" (anything else counts as fail).
  std::string Conversion() const;
  const std::string& ReceiverName() const { return m_receiver; }

 private:
  void Answer(const ConversionListener& listener);

  SdkTimeline& m_timeline;
  EventWriter m_writer;
  std::optional<std::string> m_override;
  std::string m_receiver;
};

}  // namespace sdk
