just some text
