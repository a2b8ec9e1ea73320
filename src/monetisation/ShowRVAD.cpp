// The show-video button. Every kind sets itself, LIVE too, so a LIVE button never pays
// the kind an earlier button left behind.
#include "monetisation/ShowRVAD.h"

#include "monetisation/InitializeAD.h"

void ShowRVAD::ShowRV() {
  InitializeAD* ads = InitializeAD::instance();
  if (!ads) return;
  InitializeAD::adtype = adtpye == 1 ? ADType::MONEY : adtpye == 2 ? ADType::LIVE : ADType::COIN;
  ads->showVideo();
}
