// A dot-puzzle cell background: place, size and the tint of the covering line.
#include "game3/G3Block.h"

#include "core/GM.h"
#include "game3/G3BoardGenerator.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

// Places and tints the background of one dot-puzzle cell. The position comes from the board model,
// whose geometry must already be that of the current level, and is scaled by boardScale, so that
// has to be set before Init. The palette follows the current skin.
void G3Block::Init(int idx, int colour) {
  index = idx;
  color = colour;
  SetPosition(idx);
  SetColor(colour);
}

void G3Block::SetPosition(int cell) {
  const G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  SetPosition(model.GetRow(cell), model.GetCol(cell));
}

void G3Block::SetPosition(int r, int c) {
  row = r;
  col = c;
  const G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  const BoardPos centre = model.GetCellCenter(model.GetIndex(r, c));
  Owner().SetLocalPosition({centre.x * boardScale, centre.y * boardScale});
}

void G3Block::SetColor(int colour) {
  color = colour;
  const std::vector<ui::Color>& palette = GM::GetInstance().GetLocalSkinID() == kSecondSkin ? colors2 : colors;
  // A colour number outside the palette leaves the old tint on the image, though the color field
  // already holds the new number.
  if (!img_block || colour < 0 || static_cast<size_t>(colour) >= palette.size()) return;
  img_block->color = palette[static_cast<size_t>(colour)];
}

void G3Block::SetContentSize(float x, float y) {
  width = x;
  height = y;
  Owner().SetSize({x, y});
  if (img_block) img_block->Owner().SetSize({x * (1.0f - kGapShare), y * (1.0f - kGapShare)});
}
