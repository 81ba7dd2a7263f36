#pragma once
// The hosted services live on one object kept across scene loads; the first scene of a
// run makes sure it exists, and its start-up chain runs once.

// Creates the kept "HostedServices" object, unless a HostedServices component already
// exists (active or not), and the run's CrossSceneState likewise. Call from a scene builder.
void EnsurePersistentServices();

// Creates the kept objects that talk to the game's own servers, unless they exist: the score
// upload ("SendScrewData") and the feedback sender ("FeedbackSender"). Call from a scene
// builder, after EnsurePersistentServices.
void EnsureGameServerClients();
