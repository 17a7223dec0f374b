# The start of KLVT.COM. DOS jumps to offset 100h with CS = DS = ES = SS =
# the segment of the program segment prefix, and gives a .COM every free
# paragraph of memory. Code, data, BSS and stack share that one segment
# (klvt.ld lays it out); the compiler's code relies on ES = DS and on the
# upper half of ESP being zero.
        .section .text.start, "ax"
        .globl _start
_start:
        # The program's code uses 32-bit registers: before any of it runs,
        # the CPU must be a 386. Bits 12-15 of FLAGS tell: an 8086 or 80186
        # keeps them set, a 286 in real mode keeps them clear, a 386 takes
        # what it is given. Only 8086 instructions up to the answer.
        .code16
        cld
        pushfw
        pushfw
        popw    %ax
        andw    $0x0fff, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        andw    $0xf000, %ax
        cmpw    $0xf000, %ax
        je      not_386
        movw    $0x7000, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        testw   $0x7000, %ax
        jz      not_386
        popfw
        .code16gcc
        # Keep only what the program needs, so that DOS can give the rest
        # to the program's own allocation. This runs on the stack DOS set
        # up, which lies inside the block whatever its size; a block too
        # small for the program cannot grow here, and the program ends.
        movw    $__paragraphs, %bx
        movb    $0x4a, %ah
        int     $0x21
        jc      no_memory
        movl    $__stack_top, %esp
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        # DOS would end the process on Ctrl-Break or Ctrl-C inside one of
        # its calls; the program's console notices Ctrl-Break itself (bit 7
        # of 0040:0071) and ends in its own way. DOS puts the old vector
        # back when the process ends.
        movw    $0x2523, %ax
        movw    $break_ignored, %dx
        int     $0x21
        calll   _Z8KlvtMainv            # KlvtMain(): never returns

no_memory:
        movb    $0x09, %ah
        movw    $no_memory_text, %dx
        int     $0x21
        movw    $0x4c08, %ax            # 8: not enough memory
        int     $0x21

        .code16
not_386:
        popfw
        movb    $0x09, %ah
        movw    $not_386_text, %dx
        int     $0x21
        movw    $0x4c01, %ax
        int     $0x21
        .code16gcc

break_ignored:
        iretw

not_386_text:
        .ascii  "KLVT needs a 386 or later\r\n$"

no_memory_text:
        .ascii  "Not enough memory for KLVT\r\n$"
