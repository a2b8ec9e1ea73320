// The desktop attribution answer and event forwarding.
#include "platform/sdk/AttributionSdk.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/Settings.h"

namespace sdk {

// Answers a conversion request later through the timeline, and passes events straight to the
// writer. The override or setting is read when the answer falls due, so a change during the 0.1 s
// wait still counts. A value other than the two known ones becomes "fail", which takes the failure
// callback.
std::string AttributionSdk::Conversion() const {
  const std::string value = m_override ? *m_override : platform::Settings::GetString("attribution.conversion", "organic");
  if (value == "organic" || value == "non-organic") return value;
  return "fail";
}

void AttributionSdk::RequestConversionData(const std::string& receiverName, ConversionListener listener) {
  m_receiver = receiverName;
  // The queued call captures this, so the object must outlive it or the timeline must be cleared
  // first.
  m_timeline.After(kAnswerSeconds, [this, listener = std::move(listener)] { Answer(listener); });
}

void AttributionSdk::Answer(const ConversionListener& listener) {
  const std::string conversion = Conversion();
  if (conversion == "fail") {
    if (listener.failure) listener.failure("conversion data unavailable (desktop setting)");
    return;
  }
  const bool organic = conversion == "organic";
  nlohmann::json data = {{"af_status", organic ? "Organic" : "Non-organic"}, {"is_first_launch", true}};
  if (!organic) {
    data["media_source"] = "desktop";
    data["campaign"] = "desktop";
  }
  if (listener.success) listener.success(data.dump());
}

void AttributionSdk::SendEvent(const std::string& eventName, const Values& values) {
  if (m_writer) m_writer(eventName, values);
}

}  // namespace sdk
