// Every effect's frames, byte for byte, as a hash per effect over several
// sizes (odd ones, so halves and bands do not divide evenly, and a wide
// flat one) and progress steps. A change meant to make drawing cheaper must
// leave these as they are; a change of what an effect draws updates them.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/xshow/render/renderer.h"
#include "tests/platform/xshow/scrambled_picture.h"

namespace {

using qv::xshow::Image;
using qv::xshow::kEffectCount;
using qv::xshow::test::ScrambledPicture;
using qv::xshow::Transition;

// FNV-1a over the pixels, continued from `hash`.
uint64_t addToHash(uint64_t hash, const Image& frame) {
  // Each 32-bit pixel goes in as four bytes, lowest first, so alpha counts as well as colour.
  for (uint32_t p : frame.pixels) {
    // The byte order is part of the recorded hashes: reading a pixel high byte first would change
    // every value in kFrameHashes.
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (p >> shift) & 0xFFu;
      // Xor before multiplying by the 64-bit FNV prime is what makes this FNV-1a; swapping the two
      // steps gives FNV-1 and different hashes.
      hash *= 0x100000001B3ull;
    }
  }
  // The hash is returned rather than reset, so effectHash can chain all of an effect's frames into
  // one value.
  return hash;
}

uint64_t effectHash(int effect) {
  struct Size {
    int w, h;
  };
  // This is the 64-bit FNV offset basis. One running hash covers 3 sizes times 5 steps, so each
  // effect's 15 frames end in a single number.
  uint64_t hash = 0xCBF29CE484222325ull;
  // The order of sizes is part of each recorded hash.
  for (const Size size : {Size{97, 61}, Size{321, 181}, Size{640, 24}}) {
    // The two salts make from and to differ in every pixel, so a pixel taken from the wrong
    // picture changes the hash.
    const Image from = ScrambledPicture(size.w, size.h, 0x1234u), to = ScrambledPicture(size.w, size.h, 0xABCDEFu);
    // The transition is built afresh for each size, so each size starts from a new transition.
    Transition transition(effect, 7);
    // One output image is reused for all five steps of a size.
    Image out;
    // The steps include both ends of the range and its middle, and 0.61 is off any simple
    // fraction. Their order, like the sizes', feeds the hash.
    for (double t : {0.02, 0.25, 0.5, 0.61, 0.93}) {
      transition.render(from, to, t, out);
      // The frame is hashed right after it is drawn, before the next step draws into out again.
      hash = addToHash(hash, out);
    }
  }
  return hash;
}

// Recorded from the renderer whose frames these guard.
constexpr uint64_t kFrameHashes[kEffectCount] = {
    /*   0 */ 0xe02f824160416e58ull, 0xed235ae6050d5632ull, 0xd6d1cc347607c890ull, 0x42d295cfa37f744full,
    /*   4 */ 0x7984956199542abbull, 0x6f3c5c3d7928ef61ull, 0x796a75b7766061edull, 0x623f8ac5c5f5d8a0ull,
    /*   8 */ 0xf88b9efa743a2db4ull, 0xbb3bcfa53cd467c1ull, 0x6c9ca4456e95b31full, 0xeef1cd81d5775bfdull,
    /*  12 */ 0xc710378c1622fb98ull, 0xbc2477981c584254ull, 0x528ab534563c10f2ull, 0x91c6f2b3eca84ad7ull,
    /*  16 */ 0xa76b499162210ebdull, 0xba14babcb8ba209aull, 0x8357b9d2b7d892f8ull, 0xb8f778754d2c6a53ull,
    /*  20 */ 0x9231b3a644c0f057ull, 0x9fc1301ad18ba4b8ull, 0x7cfda6ffe1e340e8ull, 0x92551284352e05d7ull,
    /*  24 */ 0x8426512207846b3eull, 0x6f50bdffa101456aull, 0x2be8f1ed5fdc5441ull, 0x8f7e897fba165df1ull,
    /*  28 */ 0x1dfaec16c4b80f1full, 0x8e12f60de1b9155eull, 0x41a0693ce826b7a4ull, 0x1d368736e2d09293ull,
    /*  32 */ 0x4ee4170134b3d6a7ull, 0x1c9ca09359c20c4ull, 0x2b66395d60ef51d8ull, 0xf446867db3a16f93ull,
    /*  36 */ 0x1d4d5821b62930fbull, 0x2f88dc918f17ffdeull, 0xdc4ff20d62d08f7eull, 0xfa828691af14e24dull,
    /*  40 */ 0xc7a7ea522aa931bcull, 0x46cac508af7d1148ull, 0x667fea98f502f97eull, 0x49f6e5ebb0672680ull,
    /*  44 */ 0xd80f6c7800f03f09ull, 0x68276e02007ffae5ull, 0x429c6a53af577607ull, 0x7137ad47e47fb0caull,
    /*  48 */ 0x442f3b5442458a45ull, 0x45124e271626cebbull, 0xe5dc83947b1561d6ull, 0x73b06d0367b2b4d8ull,
    /*  52 */ 0xca5b6dede4709cb6ull, 0xa5f635406eafd164ull, 0xff69e4fb80c4cb54ull, 0x650f706deac5730ull,
    /*  56 */ 0xc86c1dac9df1d54eull, 0xc5d574636783e9a8ull, 0x3523e7f0e1d7c9e6ull, 0x29124c6ebd587148ull,
    /*  60 */ 0xbadf6a8dd391c2d6ull, 0x6b5bda552d216671ull, 0xd98776d75bbd0e03ull, 0xcc9578fd04c84939ull,
    /*  64 */ 0x25b495c93d53cc0bull, 0xcaf7019f4d57e0d1ull, 0x7946603dc51caa8full, 0x348cecebb52e2922ull,
    /*  68 */ 0xb2e3d47d4e2cbb55ull, 0xf28e533e62c527d3ull, 0x3fd0a935f175d65dull, 0x6401dae0f4fd559full,
    /*  72 */ 0xa7e745ea7a406390ull, 0xfe535117209c11cull, 0xbe27e267405d97a2ull, 0x946c2855fa54e68full,
    /*  76 */ 0x3506c61db3cbed39ull, 0x314923daac8c5f74ull, 0x9d0335626e3fa8caull, 0xb729c33b3bb07638ull,
    /*  80 */ 0x9e4e354634ae5021ull, 0x8d16941d0668b292ull, 0x5a5157a444501025ull, 0x798640af1efff61aull,
    /*  84 */ 0xaed8b735dc240566ull, 0x893c3b2704106d63ull, 0xd28f7dd24e82a24full, 0xb13f75e2c1bca743ull,
    /*  88 */ 0xd151e21436b9d199ull, 0xc26cb999e2cb3ca6ull, 0xeb77268c93c3fdcdull, 0x8ca30be04434d5c3ull,
    /*  92 */ 0x5a8b32a81aa61a8ull, 0x8ef4bc777c825d73ull, 0x8975b26fee757f3cull, 0x457f78f16669bbefull,
    /*  96 */ 0xa7e1df20711ce2bbull, 0x9b2340ac0aab5e34ull, 0x5422976a4eca6f35ull, 0x7484dfcd23f20189ull,
    /* 100 */ 0x6da3b87e0969003aull, 0x9fda59b3862100a5ull, 0x4f6a5a51c8f0d9ceull, 0x7767b01b9c4b5e3ull,
    /* 104 */ 0xfd95ec0a3a2bc0fcull, 0x6ff604c5bce4e846ull, 0x389017fad6dd87f5ull, 0x64cea008e4f7ebc8ull,
    /* 108 */ 0xcac2f30b3b204cf3ull, 0x2ab4366bf7db058aull, 0xbc5d200ae272af45ull, 0x748f025e1cacdaaeull,
    /* 112 */ 0x2469d974a187e1b5ull, 0xff973528a00c5f30ull, 0xd8ffbe88ac9d9942ull, 0x223cfef80346c694ull,
    /* 116 */ 0x506677ee3a94090aull, 0xcf100fb038946bdeull, 0xce18463350f692full, 0xa6d6407b0ab76f5ull,
    /* 120 */ 0x513cf3863d007dfcull, 0xb6e6c9d643d73501ull, 0xb75d4b01bb20e426ull, 0x319fd65625e575f9ull,
    /* 124 */ 0x28e778d894afd508ull, 0x40b0f7b7f1e1a95bull, 0x6774c1d2ab4e531aull, 0x83c7d59117784b6eull,
};

TEST(FrameHashes, EveryEffectDrawsTheFramesItAlwaysDrew) {
  // The loop covers every effect index from 0 to kEffectCount - 1, the same range as kFrameHashes.
  for (int e = 0; e < kEffectCount; ++e) {
    const uint64_t hash = effectHash(e);
    // EXPECT rather than ASSERT, so every effect that changed is reported in one run. The hash is
    // printed in hex, ready to put into kFrameHashes when an effect is meant to draw differently.
    EXPECT_EQ(hash, kFrameHashes[e]) << "effect " << e << ": now 0x" << std::hex << hash;
  }
}

}  // namespace
