#pragma once
// The advertising facade and its three format controllers live on one object kept across
// scene loads, so the home and the gameplay scene share one set of loaded ads.

// Adds the advertising SDK module to the engine when it has none, then creates the kept
// "Ads" object with AdsController, InterstitialAdController, RewardedAdController and
// AppOpenAdController, unless a facade already exists. Call from a scene builder (not
// from an engine module's hook, since it may add a module).
void EnsurePersistentAds();
