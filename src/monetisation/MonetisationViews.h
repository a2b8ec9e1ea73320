// Registers the advertising, attribution and rating components for the templates.
#pragma once

// InitializeAD, ADSimulator, ShowRVAD, LoadAD, AttributionManager, AF, IsHelper,
// InitializeSDK, SdkPump, RateMe, inputs. Call once at start-up (tests call it again).
void RegisterMonetisationViews();
