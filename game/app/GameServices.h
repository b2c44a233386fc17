#pragma once

/// The managers of the outside services and the sound device, made once the window stands: the
/// analytics manager (which starts analytics, remote settings and messaging), the ad rules, the
/// mediation adapter with its drawn ad views, the app-open ads, and the SDL sound backend.
/// Headless runs leave them out, so a recorded run never waits on a video or a network.
void StartWindowedServices();
