// A whole number of fixed capacity for the exact steps of the number
// conversions. Its operations need only what every machine that runs the
// game does in its own instructions: 32-bit limbs with their products and
// sums in 64 bits, shifts, and division only by numbers below 2^16, done
// on 16-bit halves in 32 bits. So no run-time helper is called for it, not
// even a 64-bit division on a 32-bit or 16-bit machine.
#pragma once

#include <array>
#include <bit>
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

  // Subtracts `other`, which must not be greater.
  void subtract(const BigUnsigned& other) {
    std::uint32_t borrow = 0;
    for (int i = 0; i < Size; ++i) {
      const std::uint32_t taken = i < other.Size ? other.at(i) : 0;
      const std::uint64_t difference = std::uint64_t{at(i)} - taken - borrow;
      at(i) = static_cast<std::uint32_t>(difference);
      borrow = static_cast<std::uint32_t>(difference >> 32) & 1;
    }
    trim();
  }

  // -1, 0 or 1 as `a` is below, equal to or above `b`.
  friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.Size != b.Size) return a.Size < b.Size ? -1 : 1;
    for (int i = a.Size - 1; i >= 0; --i) {
      if (a.at(i) != b.at(i)) return a.at(i) < b.at(i) ? -1 : 1;
    }
    return 0;
  }

 private:
  std::uint32_t& at(int i) { return Limb[static_cast<std::size_t>(i)]; }
  std::uint32_t at(int i) const { return Limb[static_cast<std::size_t>(i)]; }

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
