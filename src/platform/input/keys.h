// The keys the game answers outside an input field: the window runner turns the desktop's
// key presses into these, and the game decides what each one presses on screen.
#pragma once

namespace hs {

enum class Key {
  None,
  Space,
  Enter,
  Escape,
  Left,
  Right,
  Digit1,
  Digit2,
  Digit3,
  // Letters: Key::A + (c - 'a').
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

inline Key LetterKey(char lowercase) {
  return lowercase >= 'a' && lowercase <= 'z' ? static_cast<Key>(static_cast<int>(Key::A) + (lowercase - 'a')) : Key::None;
}

}  // namespace hs
