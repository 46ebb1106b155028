// The program's first instructions. DOS enters a .COM program at 100h with
// CS, DS, ES and SS all on its PSP and hands it the largest free block of
// memory. The start-up first makes sure of the machine, in instructions
// that any PC runs: a 386 or later (the compiler's code uses 32-bit
// registers) with a maths coprocessor (the numbers). Then it checks that
// the block holds the whole 64 KB segment and gives the rest back to DOS,
// moves the stack to the top of the segment (with the top half of ESP
// clear: the compiler's code addresses the stack through ESP), clears the
// zeroed data, sets the coprocessor's precision and rounding, and calls
// dosMain, which never returns.

// The coprocessor rounds to nearest, each operation to 53 bits, with every
// exception masked: a double operation then gives what it gives on a
// machine with double registers (the quick way of reading an entry is one
// multiplication or division of exact doubles), and the conversion of a
// double to a single rounds once, from the double's own value.
asm(R"(
    .section .start, "ax", @progbits
    .globl _start
_start:
    # The 8086 and 80186 keep bits 12 to 15 of FLAGS set.
    pushfw
    popw    %ax
    movw    %ax, %cx
    andw    $0x0fff, %ax
    pushw   %ax
    popfw
    pushfw
    popw    %ax
    pushw   %cx
    popfw
    andw    $0xf000, %ax
    cmpw    $0xf000, %ax
    je      .Lno_machine
    # A 286 or later. In virtual-8086 mode (a protected-mode host below
    # DOS) it is a 386 or later; in real mode a 286 keeps bits 12 to 14
    # clear.
    smsw    %ax
    testw   $1, %ax
    jnz     .Lcoprocessor
    movw    %cx, %ax
    orw     $0x7000, %ax
    pushw   %ax
    popfw
    pushfw
    popw    %ax
    pushw   %cx
    popfw
    testw   $0x7000, %ax
    jz      .Lno_machine
.Lcoprocessor:
    # A coprocessor clears its status word at FNINIT and has its
    # exceptions masked.
    fninit
    movw    $0x5a5a, .Lscratch
    fnstsw  .Lscratch
    cmpw    $0, .Lscratch
    jne     .Lno_machine
    fnstcw  .Lscratch
    movw    .Lscratch, %ax
    andw    $0x103f, %ax
    cmpw    $0x003f, %ax
    jne     .Lno_machine

    # Paragraphs from the PSP to the end of the block DOS gave us (DOS's
    # stack, below its end, still serves).
    movw    0x0002, %ax
    movw    %cs, %bx
    subw    %bx, %ax
    cmpw    $0x1000, %ax
    jb      .Lno_memory
    # Keep 64 KB (ES is the PSP).
    movw    $0x1000, %bx
    movb    $0x4a, %ah
    int     $0x21

    cli
    movl    $__stack_top, %esp
    sti
    cld

    # Clear the zeroed data (ES = DS).
    movw    $__bss_start, %di
    movw    $__bss_end, %cx
    subw    %di, %cx
    xorb    %al, %al
    rep stosb

    fldcw   .Lcontrol_word

    calll   dosMain
    movw    $0x4cff, %ax
    int     $0x21

.Lno_machine:
    movw    $.Lmachine_text, %dx
    jmp     .Lrefuse
.Lno_memory:
    movw    $.Lmemory_text, %dx
.Lrefuse:
    movb    $0x09, %ah
    int     $0x21
    movw    $0x4cff, %ax
    int     $0x21

.Lcontrol_word:
    .word   0x027f
.Lscratch:
    .word   0
.Lmachine_text:
    .ascii  "QUORVAND needs a 386 or later with a maths coprocessor (or a 486DX)\r\n$"
.Lmemory_text:
    .ascii  "Not enough memory to run QUORVAND\r\n$"
    .text
)");
