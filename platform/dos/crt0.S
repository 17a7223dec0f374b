# The start of KLVT.COM. DOS jumps to offset 100h with CS = DS = ES = SS =
# the segment of the program segment prefix, and gives a .COM every free
# paragraph of memory. Code, data, BSS and stack share that one segment
# (klvt.ld lays it out); the compiler's code relies on ES = DS and on the
# upper half of ESP being zero.
        .code16gcc
        .section .text.start, "ax"
        .globl _start
_start:
        cld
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

break_ignored:
        iretw

no_memory_text:
        .ascii  "Not enough memory for KLVT\r\n$"
