// The ranges of the game's stored ints and floats, given to the store's rule table once.
// A key added anywhere in the game gets its rule here.
#pragma once

class StoredKeys {
 public:
  // Defines every rule (again is harmless).
  static void DefineRules();
};
