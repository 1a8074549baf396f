* String building: concatenation, a string cut at its capacity, a bar
* chart built one character at a time, and the loop forms that stop or
* skip a pass.
 dim greeting:string[40]
 dim clip:string[10]
 dim bar:string[20]
 dim i:long
 dim sum:long
 greeting="Hello"
 greeting=greeting+", "+"world"
 print greeting
* Ten characters fit; the rest of the text is dropped.
 clip=greeting
 print "["; clip; "]"
 if clip="Hello, wor" then
   print "cut to ten characters"
 endif
* A bar of stars grows by one character per pass of a counted loop.
 bar=""
 loop count = 5
   bar=bar+"*"
   print bar
 endloop
* Sum the odd numbers below 20, skipping the even ones, and leave the
* loop once the sum passes 50.
 sum=0
 i=0
 while i<20
   i=i+1
   continue if i=(i/2)*2
   sum=sum+i
   exitif sum>50
 wend
 print "stopped at "; i; " with sum "; sum
