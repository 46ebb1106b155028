// A whole number of fixed capacity for the exact steps of the number
// conversions. Its operations need only what every machine that runs the
// game does in its own instructions: 32-bit limbs with their products and
// sums in 64 bits, shifts, and division only of 32 bits by 16, on 16-bit
// digits. So no run-time helper is called for it, not even a 64-bit
// division on a 32-bit or 16-bit machine.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace qv {

template <int LimbCount>
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t value) {
    Limb[0] = static_cast<std::uint32_t>(value);
    Limb[1] = static_cast<std::uint32_t>(value >> 32);
    Size = Limb[1] != 0 ? 2 : (Limb[0] != 0 ? 1 : 0);
  }

  bool isZero() const { return Size == 0; }

  // The number of bits up to the highest 1 (0 for zero).
  int bitLength() const {
    if (Size == 0) return 0;
    return 32 * (Size - 1) + static_cast<int>(std::bit_width(at(Size - 1)));
  }

  // The low 64 bits.
  std::uint64_t low64() const { return (std::uint64_t{Limb[1]} << 32) | Limb[0]; }

  // The product must fit the capacity.
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < Size; ++i) {
      const std::uint64_t product = std::uint64_t{at(i)} * factor + carry;
      at(i) = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) at(Size++) = static_cast<std::uint32_t>(carry);
  }

  // Times 5^`exponent` (exponent >= 0), thirteen factors of 5 at a time.
  void multiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t FiveToThe13 = 1'220'703'125;
    for (; exponent >= 13; exponent -= 13) multiply(FiveToThe13);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    multiply(rest);
  }

  // Times 2^`bits` (bits >= 0); the product must fit the capacity.
  void shiftLeft(int bits) {
    if (Size == 0) return;
    const int words = bits / 32;
    const int shift = bits % 32;
    const std::uint32_t top = shift != 0 ? at(Size - 1) >> (32 - shift) : 0;
    // From the top down, so that each limb is read before it is written.
    for (int i = Size - 1; i >= 0; --i) {
      const std::uint32_t fromBelow = shift != 0 && i > 0 ? at(i - 1) >> (32 - shift) : 0;
      at(i + words) = (at(i) << shift) | fromBelow;
    }
    for (int i = 0; i < words; ++i) at(i) = 0;
    Size += words;
    if (top != 0) at(Size++) = top;
  }

  // The whole part of this / 2^`bits` (bits >= 0). Returns whether a bit
  // shifted out was 1.
  bool shiftRight(int bits) {
    const int words = bits / 32;
    const int shift = bits % 32;
    if (words >= Size) {
      const bool lost = Size != 0;
      clear();
      return lost;
    }
    bool lost = false;
    for (int i = 0; i < words; ++i) lost = lost || at(i) != 0;
    if (shift != 0) {
      lost = lost || (at(words) << (32 - shift)) != 0;
      for (int i = words; i < Size; ++i) {
        const std::uint32_t above = i + 1 < Size ? at(i + 1) << (32 - shift) : 0;
        at(i - words) = (at(i) >> shift) | above;
      }
    } else {
      for (int i = words; i < Size; ++i) at(i - words) = at(i);
    }
    for (int i = Size - words; i < Size; ++i) at(i) = 0;
    Size -= words;
    trim();
    return lost;
  }

  // Divides by `divisor` (1 to 65535), keeping the whole part; returns the
  // remainder. Each step divides a remainder below the divisor with 16 new
  // bits below it, which stays within 32 bits.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint32_t remainder = 0;
    for (int i = Size - 1; i >= 0; --i) {
      const std::uint32_t high = (remainder << 16) | (at(i) >> 16);
      remainder = high % divisor;
      const std::uint32_t low = (remainder << 16) | (at(i) & 0xFFFF);
      remainder = low % divisor;
      at(i) = ((high / divisor) << 16) | (low / divisor);
    }
    trim();
    return remainder;
  }

  // The whole part of `dividend` / `divisor` (not 0), which must lie below
  // 2^64, and whether a remainder is left. Long division in 16-bit digits,
  // with the divisor shifted to have the top bit of its top digit set: each
  // digit of the quotient is guessed from the remainder's top two digits
  // over the divisor's top digit, put right from its next digit, and is
  // then at most one too large, which shows as a remainder below zero
  // (Knuth's algorithm D).
  struct Quotient {
    std::uint64_t Whole;
    bool Remainder;
  };
  friend Quotient divideLong(BigUnsigned dividend, BigUnsigned divisor) {
    const int shift = (16 - divisor.bitLength() % 16) % 16;
    divisor.shiftLeft(shift);
    dividend.shiftLeft(shift);
    constexpr int Base = 1 << 16;
    std::array<std::uint16_t, 2 * static_cast<std::size_t>(LimbCount) + 1> u{};
    std::array<std::uint16_t, 2 * static_cast<std::size_t>(LimbCount)> v{};
    const int n = divisor.bitLength() / 16;  // digits of the divisor
    const int length = (dividend.bitLength() + 15) / 16;
    for (int i = 0; i < length; ++i) u[digit(i)] = dividend.half(i);
    for (int i = 0; i < n; ++i) v[digit(i)] = divisor.half(i);
    const std::uint32_t top = v[digit(n - 1)];
    const std::uint32_t next = n >= 2 ? v[digit(n - 2)] : 0;
    std::uint64_t whole = 0;
    for (int j = length - n; j >= 0; --j) {
      const std::uint32_t head = (std::uint32_t{u[digit(j + n)]} << 16) | u[digit(j + n - 1)];
      std::uint32_t guess = head / top;
      std::uint32_t rest = head % top;
      const std::uint32_t third = n >= 2 ? u[digit(j + n - 2)] : 0;
      while (guess >= Base || guess * next > ((rest << 16) | third)) {
        --guess;
        rest += top;
        if (rest >= Base) break;
      }
      // The remainder's digits j to j + n, less guess x the divisor.
      std::uint32_t carry = 0;
      std::int32_t borrow = 0;
      for (int i = 0; i < n; ++i) {
        const std::uint32_t product = guess * v[digit(i)] + carry;
        carry = product >> 16;
        const std::int32_t difference = static_cast<std::int32_t>(u[digit(i + j)]) -
                                        static_cast<std::int32_t>(product & 0xFFFF) + borrow;
        u[digit(i + j)] = static_cast<std::uint16_t>(difference & 0xFFFF);
        borrow = difference >> 16;  // 0 or -1
      }
      const std::int32_t last =
          static_cast<std::int32_t>(u[digit(j + n)]) - static_cast<std::int32_t>(carry) + borrow;
      u[digit(j + n)] = static_cast<std::uint16_t>(last & 0xFFFF);
      if (last < 0) {  // one too large: the divisor goes back in once
        --guess;
        std::uint32_t sum = 0;
        for (int i = 0; i < n; ++i) {
          sum += std::uint32_t{u[digit(i + j)]} + v[digit(i)];
          u[digit(i + j)] = static_cast<std::uint16_t>(sum & 0xFFFF);
          sum >>= 16;
        }
        u[digit(j + n)] = static_cast<std::uint16_t>(u[digit(j + n)] + sum);
      }
      whole = (whole << 16) | guess;
    }
    bool remainder = false;
    for (int i = 0; i < n; ++i) remainder = remainder || u[digit(i)] != 0;
    return {whole, remainder};
  }

 private:
  std::uint32_t& at(int i) { return Limb[static_cast<std::size_t>(i)]; }
  std::uint32_t at(int i) const { return Limb[static_cast<std::size_t>(i)]; }

  static std::size_t digit(int i) { return static_cast<std::size_t>(i); }
  // The `i`th 16-bit digit.
  std::uint16_t half(int i) const {
    return static_cast<std::uint16_t>(at(i / 2) >> (16 * (i % 2)));
  }

  void trim() {
    while (Size > 0 && at(Size - 1) == 0) --Size;
  }
  void clear() {
    for (int i = 0; i < Size; ++i) at(i) = 0;
    Size = 0;
  }

  // Least significant first; the limbs from Size on are 0.
  std::array<std::uint32_t, static_cast<std::size_t>(LimbCount)> Limb{};
  int Size = 0;
};

}  // namespace qv
