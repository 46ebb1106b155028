// The program's first instructions. DOS enters a .COM program at 100h with
// CS, DS, ES and SS all on its PSP and hands it the largest free block of
// memory. The start-up checks that the block holds the whole 64 KB
// segment, gives the rest back to DOS, moves the stack to the top of the
// segment (with the top half of ESP clear: the compiler's code addresses
// the stack through ESP), clears the zeroed data, sets the maths
// coprocessor to the precision and rounding of the other programs, and
// calls dosMain, which never returns.

// Round to nearest, 53-bit precision, every exception masked: the x87
// then rounds each double operation as a machine with double registers
// does, and a single result, rounded once more from 53 bits, is the same
// as one rounded straight from the exact value.
asm(R"(
    .section .start, "ax", @progbits
    .globl _start
_start:
    cli
    movl    $__stack_top, %esp
    sti
    cld

    # Paragraphs from the PSP to the end of the block DOS gave us.
    movw    0x0002, %ax
    movw    %cs, %bx
    subw    %bx, %ax
    cmpw    $0x1000, %ax
    jae     1f
    movw    $.Lno_memory, %dx
    movb    $0x09, %ah
    int     $0x21
    movw    $0x4cff, %ax
    int     $0x21
1:
    # Keep 64 KB (ES is the PSP).
    movw    $0x1000, %bx
    movb    $0x4a, %ah
    int     $0x21

    # Clear the zeroed data (ES = DS).
    movw    $__bss_start, %di
    movw    $__bss_end, %cx
    subw    %di, %cx
    xorb    %al, %al
    rep stosb

    fninit
    fldcw   .Lcontrol_word

    calll   dosMain
    movw    $0x4cff, %ax
    int     $0x21

.Lcontrol_word:
    .word   0x027f
.Lno_memory:
    .ascii  "Not enough memory to run QUORVAND\r\n$"
    .text
)");
