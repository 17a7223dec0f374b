# BREAKER.COM, the DOSBox test's own: stays resident and, the given number
# of timer ticks (18.2 a second) after it was started, does what the BIOS
# does on Ctrl-Break: empties the keyboard buffer, sets bit 7 of 40:71h,
# calls INT 1Bh and puts an empty key word into the buffer. Once.
#   BREAKER ticks
        .code16
        .section .text, "ax"
        .globl _start
_start:
        jmp     install

old_1c: .word 0, 0
ticks:  .word 0

tick:   cmpw    $0, %cs:ticks
        je      1f
        decw    %cs:ticks
        jnz     1f
        pushw   %ax
        pushw   %si
        pushw   %ds
        movw    $0x40, %ax
        movw    %ax, %ds
        movw    0x1c, %ax         # head = tail: the buffer is empty
        movw    %ax, 0x1a
        orb     $0x80, 0x71
        int     $0x1b
        movw    0x1c, %si
        movw    $0, (%si)
        addw    $2, %si
        cmpw    0x82, %si
        jb      2f
        movw    0x80, %si
2:      movw    %si, 0x1c
        popw    %ds
        popw    %si
        popw    %ax
1:      ljmp    *%cs:old_1c

resident_end:

install:
        # The count: decimal digits in the command tail.
        movw    $0x81, %si
        xorw    %bx, %bx
1:      lodsb
        cmpb    $' ', %al
        je      1b
2:      subb    $'0', %al
        cmpb    $9, %al
        ja      3f
        xorb    %ah, %ah
        imulw   $10, %bx, %bx
        addw    %ax, %bx
        lodsb
        jmp     2b
3:      movw    %bx, ticks
        movw    $0x351c, %ax
        int     $0x21
        movw    %bx, old_1c
        movw    %es, old_1c + 2
        movw    $0x251c, %ax
        movw    $tick, %dx
        int     $0x21
        movw    $(resident_end - _start + 0x100 + 15) / 16, %dx
        movw    $0x3100, %ax
        int     $0x21
