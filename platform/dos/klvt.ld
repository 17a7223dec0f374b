/* The layout of KLVT.COM: one 64 KB segment that starts with the 256-byte
   program segment prefix, then the file as DOS loads it at 100h (start-up
   code, code, constants, data), then the BSS and the stack, which the file
   does not hold. crt0.S keeps exactly this much memory. */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)

StackBytes = 6 * 1024;
/* Room for everything in the segment, the PSP and the stack included. */
SegmentLimit = 60 * 1024;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  /* crt0.S runs no constructors or destructors; the program has none. */
  .constructors : {
    *(.init_array .init_array.* .ctors .ctors.*)
    *(.fini_array .fini_array.* .dtors .dtors.*)
  }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  . = ALIGN(16);
  . += StackBytes;
  __stack_top = .;
  __paragraphs = __stack_top / 16;
  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr)
  }
}

ASSERT(SIZEOF(.constructors) == 0, "KLVT.COM runs no static constructors")
ASSERT(__stack_top <= SegmentLimit, "KLVT.COM needs more than 60 KB with its stack")
