/*
 * Hands parsed options to the game; a parse code of zero or more exits first.
 */
#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  wg::app::Options options;
  if (int code = wg::app::ParseOptions(argc, argv, options); code >= 0) return code;
  return wg::app::Run(options);
}
