// FNV-1a over the fields of every draw, in drawing order.
#include "platform/render/FrameSignature.h"

namespace render {
namespace {

constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

}  // namespace

void FrameSignature::BeginFrame(const Rgba& clear) {
  // Starting from the same basis makes the value depend on this frame alone, so that two frames
  // can be compared.
  m_hash = kOffsetBasis;
  Add(clear);
}

void FrameSignature::Add(const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    // The xor comes before the multiplication, so each byte is spread by the prime and the order
    // of the bytes counts.
    m_hash ^= p[i];
    m_hash *= kPrime;
  }
}

void FrameSignature::Add(std::string_view text) {
  // The length goes first so that neighbouring texts cannot run together: "ab" then "c" hashes
  // other bytes than "a" then "bc".
  Add(static_cast<int>(text.size()));
  Add(text.data(), text.size());
}

void FrameSignature::Add(const Rgba& c) {
  Add(c.r);
  Add(c.g);
  Add(c.b);
  Add(c.a);
}

void FrameSignature::Add(const Affine& m) {
  for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) Add(v);
}

void FrameSignature::DrawSprite(const SpriteDraw& s) {
  // Marks a sprite, as 2 marks a text, so the two kinds start with different bytes.
  Add(1);
  Add(s.sprite);
  Add(s.world);
  Add(s.width);
  Add(s.height);
  Add(s.color);
  Add(static_cast<int>(s.fill));
  Add(s.fillAmount);
  Add(s.fillOrigin);
  Add(s.fillClockwise ? 1 : 0);
}

void FrameSignature::DrawText(const TextDraw& t) {
  Add(2);
  Add(t.text);
  Add(std::string_view(t.style.fontPath));
  Add(t.style.pixelSize);
  Add(t.style.lineSpacing);
  Add(static_cast<int>(t.style.align));
  Add(t.style.wrapWidth);
  Add(t.minFitSize);
  Add(static_cast<int>(t.valign));
  Add(t.world);
  Add(t.width);
  Add(t.height);
  Add(t.color);
}

}  // namespace render
