/*
 * Constants that keep the hero's code and his skeleton agreeing on animation names and tracks.
 * Play writes the body track, while PlayerKick uses and clears its own, so a kick leaves the body
 * motion running.
 */
#pragma once
#include <string_view>

/// The hero's animation names (art assets, quoted exactly) and tracks.
namespace HeroAnimations {

inline constexpr int kTrackBody = 0;
inline constexpr int kTrackOverlay = 1;
inline constexpr int kTrackKick = 3;

inline constexpr std::string_view kIdle = "idle_mainMenu";
inline constexpr std::string_view kRun = "run";
// The jump names come in pairs: PlayEither picks one at random, so a check for jumping must test
// both.
inline constexpr std::string_view kJumpUp = "jump_up";
inline constexpr std::string_view kJumpUp2 = "jump_up2";
inline constexpr std::string_view kJumpDown = "jump_down";
inline constexpr std::string_view kJumpDown2 = "jump_down2";
inline constexpr std::string_view kSwimIdle = "swim_idle";
inline constexpr std::string_view kSwimRun = "swim_run";
inline constexpr std::string_view kHug = "hug";
inline constexpr std::string_view kWinEndGame = "win_endGame";
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kDie = "die";
inline constexpr std::string_view kDefault = "default";
inline constexpr std::string_view kInvulnerable = "invulnerable";
inline constexpr std::string_view kIce = "ice";
inline constexpr std::string_view kKickShell = "kick_shell";

}  // namespace HeroAnimations
