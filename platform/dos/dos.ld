/* The .COM program: one 64 KB segment, loaded at 100h after the PSP.
 *
 *   100h          code, constant data, data     (the file)
 *   __bss_start   zeroed data                   (cleared by the start-up)
 *   __heap_start  the heap, growing up          (new and delete)
 *   __heap_limit  the stack, growing down from __stack_top
 */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_SIZE = 8K;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.start))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  /* Static constructors are never run: there must be none. */
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
  ASSERT(SIZEOF(.init_array) == 0, "a static constructor would not run on DOS")
  __program_end = .;

  . = ALIGN(4);
  __bss_start = .;
  .bss (NOLOAD) : { *(.bss .bss.*) *(COMMON) }
  . = ALIGN(4);
  __bss_end = .;
  __heap_start = .;
  __stack_top = 0x10000 - 4;
  __heap_limit = 0x10000 - STACK_SIZE;
  ASSERT(__heap_start + 4K <= __heap_limit, "the program leaves less than 4 KB of heap")

  /DISCARD/ : {
    *(.eh_frame .eh_frame_hdr .note .note.* .comment .fini_array .fini_array.* .dtors .dtors.*)
  }
}
